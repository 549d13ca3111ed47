; Decision and loop directives out of place, each reported at its line.
        .model small
        .code
start:  mov ax, 1
        .else
        .endif
        .endw
        .until ax == 1
        .break
        .continue .if ax
        .if ax ==
        .endif
        .repeat
        .untilcxz ax == 1
        .if ax > 2
        mov ax, 4c00h
        int 21h
        end start
