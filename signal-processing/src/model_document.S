// The pack's model document, embedded whole; a NUL follows it so the end is easy to find in a dump.
    .section .rodata
    .balign 16
    .global sigproc_model_document_begin
    .global sigproc_model_document_end
sigproc_model_document_begin:
    .incbin "signal_processing_model.json"
sigproc_model_document_end:
    .byte 0
    .section .note.GNU-stack,"",@progbits
