; "=" constants assigned again, forward uses, values of the location, EQU of the location.
        ORG 100h
        MOV CX, LAST            ; used above its assignments: the last value, 30
COUNT = 1
        MOV AX, COUNT
COUNT = COUNT + 1
        MOV BX, COUNT
COUNT=COUNT*10
        MOV DX, count
LAST = 10
LAST = 30
        MOV AL, 'A' + 2
CH1 = 'z' - 'a'
        MOV AH, CH1
        MOV SI, len             ; an EQU of the location used above it
HERE = $                        ; a label where it stands
        JMP HERE
SPAN = $ - HERE                 ; the length of the jump
        MOV DI, SPAN
SPAN = $ - HERE                 ; assigned again: a new value from here on
        MOV DI, SPAN
msg     DB 'Some text', 13, 10
len     EQU $ - msg
table   DW 1, 2, 3
tabsize EQU ($ - table) / 2
        MOV CX, tabsize
        RET
