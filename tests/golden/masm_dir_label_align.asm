; LABEL of every type, EVEN and ALIGN in code (NOP) and in data (zeros) segments.
#MAKE_EXE#
data    SEGMENT 'DATA'
one     DB 1
        EVEN
words   LABEL WORD
bytes   LABEL BYTE
        DB 1, 2, 3
        ALIGN 8
dwords  LABEL DWORD
        DW 1, 2
data    ENDS
stk     SEGMENT STACK 'STACK'
        DW 32 DUP(?)
stk     ENDS
code    SEGMENT 'CODE'
start:  MOV AX, data
        MOV DS, AX
        MOV AX, words
        MOV AL, bytes
        INC bytes
        INC words
        EVEN
near1   LABEL NEAR
        NOP
        ALIGN 4
        JMP near1
far1    LABEL FAR
        MOV AX, 4C00h
        INT 21h
code    ENDS
        END start
