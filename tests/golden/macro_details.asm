; Macro calls with a label in front, fewer arguments than parameters, a parameter
; inside an address, and a macro whose LOCAL label is used in two expansions.
#MAKE_COM#
ORG 100h
load    MACRO reg, base, extra
        MOV reg, [base+2]
        extra
ENDM
spin    MACRO count
        LOCAL wait_here
        MOV CX, count
wait_here:
        LOOP wait_here
ENDM
first:  load AX, BX
        load DX, SI, NOP
        spin 3
        spin 5
        JMP first
