; Procedures: near calls in both directions, RET with a count, nested calls.
#MAKE_COM#
ORG 100h
        CALL outer
        PUSH AX
        PUSH BX
        CALL sum_two
        RET
outer   PROC NEAR
        CALL inner
        RET
outer   ENDP
inner   PROC
        MOV AX, 1
        RET
inner   ENDP
sum_two PROC NEAR
        PUSH BP
        MOV BP, SP
        MOV AX, [BP+4]
        ADD AX, [BP+6]
        POP BP
        RET 4
sum_two ENDP
