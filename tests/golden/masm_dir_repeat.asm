; Repeat blocks: REPT, IRP, IRPC, WHILE, nested, in macros and around macro calls.
        ORG 100h
        JMP start
value = 1
powers  LABEL WORD
REPT 8
        DW value
        value = value * 2
ENDM
letters LABEL BYTE
IRPC c, HELLO
        DB '&c&'
ENDM
pairs   LABEL BYTE
REPT 2
  IRP n, <1, 2, 3>
        DB n
  ENDM
ENDM
k = 3
WHILE k
        DB k
        k = k - 1
ENDM
fill    MACRO count, byte
  REPT count
        DB byte
  ENDM
ENDM
        fill 3, 0AAh
delay   MACRO
        LOCAL wait1
        MOV CX, 2
wait1:  LOOP wait1
ENDM
start:
IRP reg, <AX, BX, CX, DX>
        PUSH reg
ENDM
REPT 2
        delay
ENDM
IRP reg, <DX, CX, BX, AX>
        POP reg
ENDM
        RET
