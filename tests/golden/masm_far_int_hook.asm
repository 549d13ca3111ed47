; Interrupt hooks that chain to the handlers they replace: the old vectors are
; kept as far pointers (offset word, then segment word) in the code segment.
; The INT 21h hook counts the strings printed and jumps on through the old
; vector; the timer hook (INT 1Ch) counts ticks and calls the old handler as an
; interrupt would. Both vectors are put back before the program ends.
#MAKE_EXE#
DATA SEGMENT
first_msg   DB 'Hooked INT 21h and INT 1Ch', 13, 10, '$'
second_msg  DB 'Every string goes through the new handler', 13, 10, '$'
wait_msg    DB 'Waiting for five timer ticks', 13, 10, '$'
count_msg   DB 'Strings counted: $'
restored    DB 13, 10, 'Old vectors restored', 13, 10, '$'
DATA ENDS

STACK_SEG SEGMENT STACK
            DW 80h DUP(?)
STACK_SEG ENDS

CODE SEGMENT
strings     DW 0
ticks       DW 0
old_21h     DW 0, 0
old_1Ch     DW 0, 0

dos_hook PROC FAR
        CMP AH, 9
        JNE to_dos
        INC CS:strings
to_dos:
        JMP DWORD PTR CS:old_21h    ; the old handler returns to our caller
dos_hook ENDP

timer_hook PROC FAR
        INC CS:ticks
        PUSHF                       ; the old handler ends with IRET
        CALL DWORD PTR CS:old_1Ch
        IRET
timer_hook ENDP

; AL = interrupt number, CS:DX = the new handler, CS:SI = where the old vector goes
hook PROC NEAR
        PUSH ES
        PUSH DS
        MOV AH, 35h
        INT 21h                     ; ES:BX = old vector
        MOV CS:[SI], BX
        MOV CS:[SI+2], ES
        PUSH CS
        POP DS
        MOV AH, 25h
        INT 21h                     ; DS:DX = new vector
        POP DS
        POP ES
        RET
hook ENDP

start:
        MOV AX, DATA
        MOV DS, AX
        MOV AL, 21h
        MOV DX, OFFSET dos_hook
        MOV SI, OFFSET old_21h
        CALL hook
        MOV AL, 1Ch
        MOV DX, OFFSET timer_hook
        MOV SI, OFFSET old_1Ch
        CALL hook

        MOV AH, 9
        MOV DX, OFFSET first_msg
        INT 21h
        MOV DX, OFFSET second_msg
        INT 21h
        MOV DX, OFFSET wait_msg
        INT 21h
wait_tick:
        HLT
        CMP CS:ticks, 5
        JB wait_tick

        PUSH DS
        LDS DX, DWORD PTR CS:old_1Ch
        MOV AX, 251Ch
        INT 21h
        LDS DX, DWORD PTR CS:old_21h
        MOV AX, 2521h
        INT 21h
        POP DS

        MOV AH, 9
        MOV DX, OFFSET count_msg
        INT 21h
        MOV DL, BYTE PTR CS:strings
        ADD DL, '0'
        MOV AH, 2
        INT 21h
        ; the restored vector no longer counts
        MOV AH, 9
        MOV DX, OFFSET restored
        INT 21h
        CMP CS:strings, 3
        JNE failed
        MOV AX, 351Ch
        INT 21h
        CMP BX, CS:old_1Ch
        JNE failed
        MOV AX, 4C00h
        INT 21h
failed:
        MOV AX, 4C01h
        INT 21h
CODE ENDS
END start
