; Segment and procedure structure faults in an EXE: a segment closed under the
; wrong name, a procedure closed under the wrong name, no END label.
#MAKE_EXE#
cseg    SEGMENT 'CODE'
start:  MOV AX, 4C00h
first   PROC NEAR
        RET
second  ENDP
dseg    ENDS
        INT 21h
cseg    ENDS
