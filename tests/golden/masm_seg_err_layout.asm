; Layout faults found after the passes: code after an ENDS that opens no segment, SEG of
; a label there, and a data group that passes 64 KiB with its stack.
.MODEL SMALL
.STACK 0FFF0h
.DATA
table   DB 20h DUP(1)
.CODE
start:  MOV AX, SEG outside
_TEXT ENDS
outside: NOP
.CODE
        .EXIT
END start
