// The window icon, a 256 x 256 RGBA PNG.
    .section .rodata
    .balign 16
    .global kolvane_icon_png
    .global kolvane_icon_png_end
kolvane_icon_png:
    .incbin "icon.png"
kolvane_icon_png_end:
    .section .note.GNU-stack,"",@progbits
