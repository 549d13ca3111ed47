; A lookup table of squares built by REPT, printed with a loop.
        ORG 100h
        JMP start

n = 0
squares LABEL WORD
REPT 10
        DW n*n
        n = n + 1
ENDM
COUNT = n                        ; 10 entries

header  DB 'Squares from a table:', 13, 10, '$'
sep     DB ' $'

start:  MOV DX, OFFSET header
        MOV AH, 9
        INT 21h
        XOR SI, SI
        MOV CX, COUNT
again:  MOV AX, squares[SI]
        PUSH CX
        CALL print_ax
        MOV DX, OFFSET sep
        MOV AH, 9
        INT 21h
        POP CX
        ADD SI, 2
        LOOP again
        MOV AX, 4C00h
        INT 21h

print_ax PROC NEAR
        MOV BX, 10
        XOR CX, CX
div10:  XOR DX, DX
        DIV BX
        PUSH DX
        INC CX
        TEST AX, AX
        JNZ div10
show:   POP DX
        ADD DL, 30h
        MOV AH, 2
        INT 21h
        LOOP show
        RET
print_ax ENDP
