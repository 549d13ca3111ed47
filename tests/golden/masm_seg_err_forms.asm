; SEG forms that are refused: SEG of what names no symbol, and a segment register
; loaded with a segment value (the 8086 has no MOV of an immediate to it).
.MODEL SMALL
.STACK
.DATA
table   DB 20h DUP(1)
.CODE
start:  MOV AX, SEG nowhere
        MOV AX, SEG 1234h
        MOV DS, SEG table
        .EXIT
END start
