; What the directives refuse, each with its message.
        ORG 100h
        EXTRN helper:NEAR
ELSE
ENDIF
REPT count
        NOP
ENDM
IRP x
ENDM
pt      STRUC
  a     DW ?
        MOV AX, 1
pt      ENDS
sq      STRUC
  s1    DB 'ab'
sq      ENDS
v1      sq <'abc'>
v2      sq <1, 2>
        MOV AX, [BX].nothing
bad     LABEL STRANGE
        ALIGN 3
L = 1
L EQU $
IF
        NOP
IF 1
        RET
