; Control transfer beyond the near relative forms: indirect calls and jumps,
; direct far calls and jumps, returns, interrupts.
#MAKE_COM#
ORG 100h
        CALL BX
        CALL WORD PTR [vector]
        CALL [vector]
        CALL ES:[vector]
        JMP SI
        JMP WORD PTR [vector]
        JMP [BX+2]
        CALL 0F000h:1234h
        JMP 0FFFFh:0
        CALL 200h
        JMP 150h
        INT 3
        INT 21h
        INTO
        IRET
        RET
        RET 2
        RETF
        RETF 6
vector  DW 0
