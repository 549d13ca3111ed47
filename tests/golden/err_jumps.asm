; Faults that let the assembly go on (a conditional jump that cannot reach, a
; far call in a COM, which has no relocations); the file is still not built.
#MAKE_COM#
ORG 100h
        JZ far_label
        DB 300 DUP(0)
far_label:
        CALL remote
        RET
remote  PROC FAR
        RETF
remote  ENDP
