; Lesson 5 - the stack and procedures
;
; The stack is memory that SS:SP points into. PUSH puts a word on it (SP goes
; down by 2), POP takes the last word back (SP goes up by 2): last in, first
; out. CALL pushes the address of the next instruction and jumps; RET pops it
; and continues there. A procedure that pushes the registers it changes and
; pops them before RET can be called from anywhere without side effects.
; The program prints numbers in decimal with such a procedure, and passes a
; parameter on the stack to a second one.

#MAKE_COM#
ORG 100h

        MOV AX, 1234
        CALL print_number
        MOV AX, 65535
        CALL print_number
        MOV AX, 0
        CALL print_number

        MOV AX, 5
        PUSH AX                 ; the parameter goes on the stack
        CALL factorial          ; AX = 5! = 120
        CALL print_number

        MOV AX, 4C00h
        INT 21h

; Prints AX in decimal, then a blank. Keeps every register.
print_number PROC NEAR
        PUSH AX
        PUSH BX
        PUSH CX
        PUSH DX
        MOV BX, 10
        MOV CX, 0               ; digits pushed
divide:
        MOV DX, 0               ; DX:AX / 10
        DIV BX                  ; AX = quotient, DX = the last digit
        PUSH DX                 ; digits come out last first: keep them
        INC CX
        CMP AX, 0
        JNE divide
print_digit:
        POP DX                  ; first digit first
        ADD DL, '0'
        MOV AH, 02h
        INT 21h
        LOOP print_digit
        MOV DL, ' '
        INT 21h
        POP DX                  ; the reverse order of the PUSHes
        POP CX
        POP BX
        POP AX
        RET
print_number ENDP

; AX = n! for the n pushed before the CALL (n up to 8). RET 2 removes the
; parameter from the stack on the way back.
factorial PROC NEAR
        PUSH BP
        MOV BP, SP              ; [BP] old BP, [BP+2] return address,
        MOV CX, [BP+4]          ; [BP+4] the parameter
        MOV AX, 1
multiply:
        MUL CX                  ; AX = AX * CX
        LOOP multiply
        POP BP
        RET 2
factorial ENDP
