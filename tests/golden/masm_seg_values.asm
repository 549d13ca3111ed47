; Segments as values in an EXE of written-out segments: DW of a segment and of SEG,
; MOV and PUSH of a segment, each a word the loader relocates. The jump into the second
; code segment goes through the stack and RETF.
#MAKE_EXE#
DSEG SEGMENT 'DATA'
msg1    DB 'first segment', 13, 10, '$'
msg2    DB 'second segment', 13, 10, '$'
target  DW OFFSET resume, SEG resume
frames  DW DSEG, CSEG2, SEG msg2
DSEG ENDS

SSEG SEGMENT STACK 'STACK'
        DW 80h DUP(?)
SSEG ENDS

CSEG SEGMENT 'CODE'
start:  MOV AX, SEG msg1
        MOV DS, AX
        MOV DX, OFFSET msg1
        MOV AH, 9
        INT 21h
        PUSH CSEG2
        PUSH target
        RETF
CSEG ENDS

CSEG2 SEGMENT 'CODE'
resume: MOV AX, frames
        MOV ES, AX
        MOV DX, OFFSET msg2
        MOV AH, 9
        INT 21h
        MOV AX, CS
        CMP AX, frames + 2
        JNE bad
        MOV AX, 4C00h
        INT 21h
bad:    MOV AX, 4C01h
        INT 21h
CSEG2 ENDS
END start
