; Lesson 3 - jumps and loops
;
; CMP compares two values and sets the flags; a conditional jump then goes
; to a label or falls through to the next line. LOOP counts CX down to 0.
; The program prints the digits with LOOP, then a triangle of stars with two
; loops inside each other, the inner one ended by CMP and JB.

#MAKE_COM#
ORG 100h

        MOV CX, 10              ; ten rounds
        MOV DL, '0'             ; the first digit
        MOV AH, 02h
digits:
        INT 21h                 ; print DL
        INC DL                  ; the next digit
        LOOP digits             ; CX = CX - 1; jump while CX is not 0
        CALL new_line

        MOV BL, 1               ; stars in this row
row:
        MOV BH, 0               ; stars printed so far
star:
        MOV DL, '*'
        INT 21h
        INC BH
        CMP BH, BL              ; printed as many as this row wants?
        JB star                 ; below: one more
        CALL new_line
        INC BL
        CMP BL, 4               ; rows 1 to 4
        JBE row

        JMP done                ; JMP always jumps
        MOV DL, '?'             ; never reached
        INT 21h
done:
        MOV AX, 4C00h
        INT 21h

new_line:
        MOV DL, 0Dh
        INT 21h
        MOV DL, 0Ah
        INT 21h
        RET
