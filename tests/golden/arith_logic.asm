; The two-operand arithmetic and logic families in their register, memory and
; immediate forms, byte and word, with the short accumulator and sign-extended forms.
#MAKE_COM#
ORG 100h
        ADD AX, BX
        ADD AL, 5
        ADD AX, 1234h
        ADD BX, 7
        ADD BX, -2
        ADD CX, 200h
        ADD [value], AX
        ADD DL, [flag]
        ADC AX, DX
        ADC BYTE PTR [flag], 1
        SUB SI, DI
        SUB AL, AH
        SUB WORD PTR [value], 80h
        SBB CX, 1
        SBB AX, [value]
        CMP AL, 'z'
        CMP BX, [value]
        CMP WORD PTR [value], 0
        AND AL, 0Fh
        AND AX, 0FF00h
        AND [flag], CL
        OR  AX, AX
        OR  BYTE PTR [flag], 80h
        XOR DX, DX
        XOR SI, 0FFFFh
        TEST AL, 1
        TEST AX, 8000h
        TEST BX, CX
        TEST BYTE PTR [flag], 2
        RET
value   DW 0
flag    DB 0
