; Lines no encoder accepts and operands that do not fit: each is reported and
; the file is not built.
#MAKE_COM#
ORG 100h
        WAIT
        LOCK INC AX
        MOV AL, BX
        MOV AL, 300
        ADD [BX], 5
        PUSH AL
        FROB AX, 1
        JNZ nowhere
        RET
