; Shift and rotate families by 1 and by CL, registers and memory.
#MAKE_COM#
ORG 100h
        SHL AX, 1
        SHL BL, CL
        SAL DX, 1
        SHR WORD PTR [bits], 1
        SHR AL, CL
        SAR CX, CL
        SAR BYTE PTR [bits], 1
        ROL AX, 1
        ROL BYTE PTR [bits], CL
        ROR DL, 1
        ROR SI, CL
        RCL BX, 1
        RCL WORD PTR [bits], CL
        RCR AH, 1
        RCR DI, CL
        RET
bits    DW 0F0Fh
