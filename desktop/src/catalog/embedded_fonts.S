// The program's fonts, embedded whole so that figures look the same on every machine.
    .section .rodata
    .balign 16
    .global kolvane_font_sans_begin
    .global kolvane_font_sans_end
kolvane_font_sans_begin:
    .incbin "DejaVuSans.ttf"
kolvane_font_sans_end:
    .balign 16
    .global kolvane_font_sans_bold_begin
    .global kolvane_font_sans_bold_end
kolvane_font_sans_bold_begin:
    .incbin "DejaVuSans-Bold.ttf"
kolvane_font_sans_bold_end:
    .balign 16
    .global kolvane_font_mono_begin
    .global kolvane_font_mono_end
kolvane_font_mono_begin:
    .incbin "DejaVuSansMono.ttf"
kolvane_font_mono_end:
    .section .note.GNU-stack,"",@progbits
