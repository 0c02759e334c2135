// The pack index document, embedded whole; a NUL follows it so the end is easy to find in a dump.
    .section .rodata
    .balign 16
    .global kolvane_pack_index_begin
    .global kolvane_pack_index_end
kolvane_pack_index_begin:
    .incbin "pack_index.json"
kolvane_pack_index_end:
    .byte 0
    .section .note.GNU-stack,"",@progbits
