// The pack's display document, embedded whole; a NUL follows it so the end is easy to find in a dump.
    .section .rodata
    .balign 16
    .global sigproc_display_document_begin
    .global sigproc_display_document_end
sigproc_display_document_begin:
    .incbin "signal_processing_display.json"
sigproc_display_document_end:
    .byte 0
    .section .note.GNU-stack,"",@progbits
