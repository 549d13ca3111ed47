; A table written over several lines (a line that ends with a comma goes on in the next),
; a nested DUP pattern and labels written without blanks.
        ORG 100h
        JMP start

squares DB 0, 1, 4, 9, 16,
           25, 36, 49,          ; the list still goes on
           64, 81
pattern DB 2 DUP(3 DUP('*'), ' '), 13, 10, '$'
header  DB 'Squares:$'
newline DB 13, 10, '$'
number  DB 3 DUP(?), ' $'

start:again:first:
        MOV DX, OFFSET header
        MOV AH, 9
        INT 21h
        MOV SI, OFFSET squares
        MOV CX, LENGTHOF squares
each:   LODSB
        PUSH CX
        CALL print_byte
        POP CX
        LOOP each
        MOV DX, OFFSET newline
        MOV AH, 9
        INT 21h
        MOV DX, OFFSET pattern
        INT 21h
        RET

; AL as a decimal number followed by a blank
print_byte PROC NEAR
        MOV DI, OFFSET number + 2
        MOV BL, 10
        MOV CX, 3
fill:   XOR AH, AH
        DIV BL
        ADD AH, '0'
        MOV [DI], AH
        DEC DI
        LOOP fill
        MOV DX, OFFSET number
        CMP BYTE PTR number, '0'
        JNE show
        INC DX
        CMP BYTE PTR number+1, '0'
        JNE show
        INC DX
show:   MOV AH, 9
        INT 21h
        RET
print_byte ENDP
