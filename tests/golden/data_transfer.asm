; MOV in its forms (registers, segment registers, memory, accumulator and direct
; address, immediates), XCHG, LEA, LDS/LES, XLAT, stack and flag transfers.
#MAKE_COM#
ORG 100h
        MOV AX, BX
        MOV CL, DH
        MOV AX, [word_var]
        MOV [word_var], AX
        MOV AL, [byte_var]
        MOV [byte_var], AL
        MOV BX, [word_var]
        MOV [byte_var], CL
        MOV SI, 1234h
        MOV BL, 7
        MOV WORD PTR [word_var], 5
        MOV BYTE PTR [byte_var], 6
        MOV DS, AX
        MOV ES, [word_var]
        MOV AX, CS
        MOV [word_var], SS
        XCHG AX, BX
        XCHG CX, AX
        XCHG DL, DH
        XCHG [word_var], SI
        LEA DI, [word_var]
        LEA SI, [BX+SI+4]
        LDS SI, [far_ptr]
        LES DI, [far_ptr]
        XLAT
        XLATB
        PUSH AX
        PUSH DS
        PUSH WORD PTR [word_var]
        POP ES
        POP WORD PTR [word_var]
        POP CX
        PUSHF
        POPF
        LAHF
        SAHF
        RET
word_var DW 0
byte_var DB 0
far_ptr  DW 0, 0
