; TASM's register lists, in a program that also names JUMPS and SMART.
        JUMPS
        SMART
        .MODEL  SMALL
        .STACK  100h
        .DATA
Num     DW      4071
        .CODE
Start:  mov     ax, @data
        mov     ds, ax
        mov     bx, 1111h
        mov     cx, 2222h
        mov     ax, Num
        call    PrintNum
        cmp     bx, 1111h
        jne     Wrong
        cmp     cx, 2222h
        jne     Wrong
        mov     dl, '!'
        mov     ah, 2
        int     21h
Wrong:  mov     ax, 4C00h
        int     21h

PrintNum PROC
        push    ax bx cx dx
        push    word ptr Num
        pop     word ptr Num
        mov     bx, 10
        xor     cx, cx
Split:  xor     dx, dx
        div     bx
        push    dx
        inc     cx
        or      ax, ax
        jnz     Split
Show:   pop     dx
        add     dl, '0'
        mov     ah, 2
        int     21h
        loop    Show
        pop     dx cx bx ax
        ret
PrintNum ENDP
        END     Start
