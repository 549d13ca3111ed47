; One-operand families: INC/DEC (short word-register form), NEG/NOT, MUL/IMUL/DIV/IDIV.
#MAKE_COM#
ORG 100h
        INC AX
        INC SI
        INC BL
        INC WORD PTR [count]
        INC BYTE PTR [small]
        DEC DI
        DEC CH
        DEC WORD PTR [count]
        NEG AX
        NEG BYTE PTR [small]
        NOT DX
        NOT WORD PTR [count]
        MUL BL
        MUL CX
        MUL WORD PTR [count]
        IMUL DH
        IMUL BYTE PTR [small]
        DIV BX
        DIV BYTE PTR [small]
        IDIV CX
        IDIV WORD PTR [count]
        RET
count   DW 10
small   DB 3
