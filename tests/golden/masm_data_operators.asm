; Typed data and MASM's operators: SIZEOF, LENGTHOF, TYPE, SIZE, LENGTH, HIGH, LOW,
; MOD, SHL, SHR, AND, OR, XOR, NOT and the comparisons, each result printed in decimal.
        ORG 100h
        JMP begin

ROWS    EQU 3
COLS    EQU 4
grid    BYTE ROWS*COLS DUP(0)
words   WORD 10 DUP(?), 1, 2
dwords  DWORD 3 DUP(0)
signed  SBYTE -1, -2
sw      SWORD -300
sd      SDWORD -70000
name1   DB 'course', 0
        BYTE 'no name', 0
results WORD SIZEOF grid, LENGTHOF words, TYPE dwords, SIZE words, LENGTH words
        WORD SIZEOF name1, TYPE sw, TYPE sd, LENGTHOF signed
        WORD HIGH 1234h, LOW 1234h, 100 MOD 7, 3 SHL 4, 0F0h SHR 4
        WORD 0F0h AND 3Ch, 0F0h OR 0Fh, 0FFh XOR 0Fh, NOT 0FFFEh
        WORD (5 EQ 5) AND 1, (5 NE 5) AND 1, (2 LT 3) AND 1, (3 LE 2) AND 1
        WORD (4 gt 3) and 1, (4 ge 5) and 1, 1 + 2 SHL 3
count   = LENGTHOF results + 4 + 5 + 4 + 4 + 3
buffer  DB 6 DUP(?)

begin:  MOV SI, OFFSET results
        MOV CX, count
show:   LODSW
        PUSH CX
        CALL print_number
        POP CX
        MOV DL, ' '
        MOV AH, 2
        INT 21h
        LOOP show
        MOV AL, TYPE grid           ; operators in immediates too
        MOV AH, HIGH (SIZEOF words)
        MOV BL, LOW (SIZEOF words)
        CMP BX, 0
        MOV AX, 4C00h
        INT 21h

; AX in decimal
print_number PROC
        MOV BX, 10
        MOV DI, OFFSET buffer + SIZEOF buffer
        MOV BYTE PTR [DI-1], '$'
        DEC DI
digit:  XOR DX, DX
        DIV BX
        ADD DL, '0'
        DEC DI
        MOV [DI], DL
        OR AX, AX
        JNZ digit
        MOV DX, DI
        MOV AH, 9
        INT 21h
        RET
print_number ENDP
