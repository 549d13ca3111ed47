; Macros with parameters, LOCAL labels, a macro calling a macro, and a call
; written before the macro is defined.
#MAKE_COM#
ORG 100h
print MACRO text
        MOV DX, OFFSET text
        MOV AH, 9
        INT 21h
ENDM
wait_zero MACRO reg
        LOCAL again
again:  DEC reg
        JNZ again
ENDM
print_twice MACRO first, second
        print first
        print second
ENDM
        print_twice one, two
        wait_zero CX
        wait_zero BX
        early_call 7
        RET
one     DB 'one$'
two     DB 'two$'
early_call MACRO value
        MOV AL, value
        ADD AL, value
ENDM
