; Sum of a word array, MASM style: the count from LENGTHOF, a buffer from DUP,
; the decimal digits built backwards with DIV.
CSEG    SEGMENT
        ASSUME CS:CSEG, DS:CSEG
        ORG 100h
start:  JMP main

numbers DW 125, 250, 375, 500, 750
        DW 1000, 2000
count   WORD LENGTHOF numbers       ; 5: the items of the first line
total   DW ?
digits  DB 6 DUP(' ')
digend  DB '$'
title1  DB 'Items: $'
title2  DB 13, 10, 'Sum: $'

main:   MOV DX, OFFSET title1
        MOV AH, 9
        INT 21h
        MOV DL, BYTE PTR count
        ADD DL, '0'
        MOV AH, 2
        INT 21h

        MOV CX, count
        ADD CX, 2                   ; and the two words of the next line
        MOV SI, OFFSET numbers
        XOR AX, AX
next:   ADD AX, [SI]
        ADD SI, TYPE numbers
        LOOP next
        MOV total, AX

        MOV BX, 10
        MOV DI, OFFSET digend
convert:
        DEC DI
        XOR DX, DX
        DIV BX
        ADD DL, '0'
        MOV [DI], DL
        OR AX, AX
        JNZ convert
        MOV DX, OFFSET title2
        MOV AH, 9
        INT 21h
        MOV DX, DI
        INT 21h
        MOV AX, 4C00h
        INT 21h
CSEG    ENDS
        END start
