; DUP counts from labels further down: the count moves from pass to pass while the
; jumps between the labels settle, and LENGTHOF follows it.
        ORG 100h
        JMP start
stars   DB (tail - head) DUP('*'), 13, 10, '$'
width   DB LENGTHOF stars - 3 + '0', '$'
start:  MOV DX, OFFSET stars
        MOV AH, 9
        INT 21h
        MOV CX, LENGTHOF stars - 3
head:   JMP tail
        JMP tail
tail:   MOV DL, '0'
        ADD DL, CL
        MOV AH, 2
        INT 21h
        MOV DX, OFFSET width
        MOV AH, 9
        INT 21h
        RET
