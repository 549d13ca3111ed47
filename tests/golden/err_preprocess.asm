; Preprocessing faults: a name that starts with a digit, a self-referring EQU,
; a macro defined twice, a DUP without its parenthesis.
#MAKE_COM#
ORG 100h
1st     EQU 5
loop_n  EQU loop_n
twice   MACRO
        NOP
ENDM
twice   MACRO
        HLT
ENDM
bad     DB 5 DUP 0
        RET
