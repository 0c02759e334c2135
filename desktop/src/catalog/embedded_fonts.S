// The program's fonts, embedded whole so that figures, cards and the window look the same on every
// machine. Each face is one symbol pair: kolvane_font_<name>_begin and kolvane_font_<name>_end.
    .macro face name, file
    .section .rodata
    .balign 16
    .global kolvane_font_\name\()_begin
    .global kolvane_font_\name\()_end
kolvane_font_\name\()_begin:
    .incbin "\file"
kolvane_font_\name\()_end:
    .endm

    face ui, "LiberationSans-Regular.ttf"
    face ui_bold, "LiberationSans-Bold.ttf"
    face ui_mono, "NotoSansMono-Regular.ttf"
    face sans, "DejaVuSans.ttf"
    face sans_bold, "DejaVuSans-Bold.ttf"
    face mono, "DejaVuSansMono.ttf"
    face serif, "DejaVuSerif.ttf"
    face serif_it, "DejaVuSerif-Italic.ttf"
    face serif_bf, "DejaVuSerif-Bold.ttf"
    face mono_bold, "DejaVuSansMono-Bold.ttf"
    .section .note.GNU-stack,"",@progbits
