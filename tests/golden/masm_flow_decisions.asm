; Decisions and loops written with MASM's .IF, .WHILE and .REPEAT: a grade table, a count
; down, a search with .BREAK and .CONTINUE, signed compares and flag tests.
        .model small
        .stack 100h
        .data
scores  db 95, 72, 40, 88, 61
temps   sword -5, 12, 0, -30
digits  db '0123456789'
        .code
putc    macro ch
        mov dl, ch
        mov ah, 02h
        int 21h
        endm

main    proc
        mov ax, @data
        mov ds, ax
        ; a letter for each score
        mov si, offset scores
        mov cx, lengthof scores
next:   mov al, [si]
        .if al >= 90
            putc 'A'
        .elseif (al >= 70) && (al < 90)
            putc 'B'
        .elseif al < 50 || al == 255
            putc 'F'
        .else
            putc 'C'
        .endif
        inc si
        loop next
        putc ' '
        ; signed compares of an SWORD table
        mov bx, 0
        .while bx < 8
            .if temps[bx] < 0
                putc '-'
            .elseif !(temps[bx] == 0)
                putc '+'
            .else
                putc '0'
            .endif
            add bx, 2
        .endw
        putc ' '
        ; .REPEAT with .CONTINUE and .BREAK: odd numbers below 9, stopping at 7
        mov bl, 0
        .repeat
            inc bl
            test bl, 1
            .continue .if zero?
            .break .if bl == 7
            mov al, bl
            add al, '0'
            putc al
        .until bl >= 9
        putc ' '
        ; .UNTILCXZ: three stars; a body longer than a short jump reaches
        mov cx, 3
        .repeat
            putc '*'
            db 130 dup(90h)
        .untilcxz
        ; bit and carry tests
        mov al, 6
        .if al & 4
            putc 'b'
        .endif
        stc
        .if carry?
            putc 'c'
        .endif
        mov ax, 4c00h
        int 21h
main    endp
        end main
