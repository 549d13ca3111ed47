; A fault that lets the assembly go on (a conditional jump that cannot reach); the file is
; still not built. The call to the FAR procedure is PUSH CS and a near call.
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
