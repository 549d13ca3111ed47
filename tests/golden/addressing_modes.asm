; Every effective-address pattern with no, byte and word displacement, the
; direct address, BP's forced displacement, and segment overrides.
#MAKE_COM#
ORG 100h
        MOV AX, [BX+SI]
        MOV AX, [BX+DI]
        MOV AX, [BP+SI]
        MOV AX, [BP+DI]
        MOV AX, [SI]
        MOV AX, [DI]
        MOV AX, [BP]
        MOV AX, [BX]
        MOV AL, [BX+SI+1]
        MOV AL, [BX+DI-1]
        MOV AL, [BP+SI+7Fh]
        MOV AL, [BP+DI-80h]
        MOV AL, [SI+2]
        MOV AL, [DI+3]
        MOV AL, [BP+4]
        MOV AL, [BX+5]
        MOV DX, [BX+SI+1000h]
        MOV DX, [BX+DI+80h]
        MOV DX, [BP+SI+200h]
        MOV DX, [BP+DI+300h]
        MOV DX, [SI+400h]
        MOV DX, [DI+500h]
        MOV DX, [BP+600h]
        MOV DX, [BX+700h]
        MOV CX, [1234h]
        MOV CX, ES:[BX]
        MOV CX, CS:[SI+2]
        MOV CX, SS:[BP]
        MOV CX, DS:[BP+DI]
        MOV table[BX], AL
        MOV AL, table[SI+1]
        RET
table   DB 8 DUP(0)
