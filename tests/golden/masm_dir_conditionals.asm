; Conditional assembly: IF, IFE, ELSEIF, IFDEF, IFNDEF, nested blocks and the macro tests.
        ORG 100h
DEBUG   EQU 1
LEVEL = 2
if DEBUG
        MOV AX, 1
else
        MOV AX, 2
endif
IFE LEVEL
        NOP
ELSEIF LEVEL - 1
        MOV BL, 2               ; LEVEL is 2
ELSE
        MOV BL, 1
ENDIF
IFDEF DEBUG
  IFNDEF RELEASE
        MOV CL, 3
  ELSE
        MOV CL, 4
  ENDIF
ENDIF
IFDEF RELEASE
        INCLUDE_NOTHING_HERE    ; never assembled
ENDIF
push_all MACRO r1, r2, r3
  IFNB <r1>
        PUSH r1
  ENDIF
  IFNB <r2>
        PUSH r2
  ENDIF
  IFB <r3>
        PUSH DX
  ELSE
        PUSH r3
  ENDIF
ENDM
        push_all AX, BX
        push_all SI, DI, BP
move    MACRO dst, src
  IFDIFI <dst>, <src>
        MOV dst, src
  ENDIF
ENDM
        move AX, ax             ; nothing
        move AX, BX
IF1
        NOP
ENDIF
IF2
        HLT
ENDIF
        RET
