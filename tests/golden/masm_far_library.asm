; A library of FAR procedures in a second code segment, called from the main
; program: far calls and returns, a far return that drops a parameter, far
; jumps there and back, and an indirect far call through a pointer in memory.
#MAKE_EXE#
DATA SEGMENT 'DATA'
title_msg   DB 'Far procedures in a second code segment', 13, 10, '$'
sum_msg     DB 'Sum of the table: $'
fact_msg    DB '7! mod 65536 = $'
detour_msg  DB 'Jumped far into the library', 13, 10, '$'
back_msg    DB 'Back in the main segment', 13, 10, '$'
ptr_msg     DB 'Called through a far pointer', 13, 10, '$'
numbers     DW 12, 7, 100, 3, 250, 41, 9, 1000, 6, 2
count       EQU 10
proc_ptr    DW 0, 0             ; offset, then segment
DATA ENDS

STACK_SEG SEGMENT STACK 'STACK'
            DW 100h DUP(?)
STACK_SEG ENDS

CODE SEGMENT 'CODE'
main PROC FAR
        MOV AX, DATA
        MOV DS, AX
        MOV DX, OFFSET title_msg
        CALL print_string           ; a FAR procedure: far call
        MOV SI, OFFSET numbers
        MOV CX, count
        CALL FAR PTR sum_words      ; written out
        PUSH AX
        MOV DX, OFFSET sum_msg
        CALL print_string
        POP AX
        CALL print_number
        CALL print_newline
        CMP AX, 1430
        JE sum_right
        JMP failed
sum_right:
        MOV DX, OFFSET fact_msg
        CALL print_string
        MOV AX, 7
        PUSH AX
        CALL factorial              ; takes its parameter from the stack
        CALL print_number
        CALL print_newline
        MOV WORD PTR proc_ptr, OFFSET from_pointer
        MOV AX, LIB
        MOV WORD PTR proc_ptr+2, AX
        CALL DWORD PTR proc_ptr     ; indirect far call
        JMP FAR PTR detour
back_here:
        MOV DX, OFFSET back_msg
        CALL print_string
        MOV AX, 4C00h
        INT 21h
failed:
        MOV AX, 4C01h
        INT 21h
main ENDP
CODE ENDS

LIB SEGMENT 'CODE'
; DS:DX -> a '$'-terminated string
print_string PROC FAR
        PUSH AX
        MOV AH, 9
        INT 21h
        POP AX
        RET                         ; far return inside a FAR procedure
print_string ENDP

print_newline PROC FAR
        PUSH AX
        PUSH DX
        MOV DL, 13
        CALL put_char
        MOV DL, 10
        CALL put_char
        POP DX
        POP AX
        RET
print_newline ENDP

; AX in decimal
print_number PROC FAR
        PUSH AX
        PUSH BX
        PUSH CX
        PUSH DX
        MOV BX, 10
        XOR CX, CX
next_digit:
        XOR DX, DX
        DIV BX
        PUSH DX
        INC CX
        OR AX, AX
        JNZ next_digit
print_digit:
        POP DX
        ADD DL, '0'
        CALL put_char
        LOOP print_digit
        POP DX
        POP CX
        POP BX
        POP AX
        RETF
print_number ENDP

; a near procedure of the library: only its own segment calls it
put_char PROC NEAR
        PUSH AX
        MOV AH, 2
        INT 21h
        POP AX
        RET
put_char ENDP

; AX = sum of CX words at DS:SI
sum_words PROC FAR
        XOR AX, AX
add_next:
        ADD AX, [SI]
        ADD SI, 2
        LOOP add_next
        RET
sum_words ENDP

; AX = n! (mod 65536) for the n pushed before the call
factorial PROC FAR
        PUSH BP
        MOV BP, SP
        MOV AX, [BP+6]              ; above BP, IP and CS
        CMP AX, 1
        JBE fact_done
        DEC AX
        PUSH AX
        CALL factorial
        MUL WORD PTR [BP+6]
fact_done:
        POP BP
        RET 2                       ; far return, dropping the parameter
factorial ENDP

from_pointer PROC FAR
        MOV DX, OFFSET ptr_msg
        CALL print_string
        RET
from_pointer ENDP

detour:
        MOV DX, OFFSET detour_msg
        CALL print_string
        JMP FAR PTR back_here
LIB ENDS
END main
