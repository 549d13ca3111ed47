; The classic EXE frame: main is a FAR procedure that pushes the address of the
; INT 20h at the start of the PSP and ends with RET, a far return. A FAR
; procedure of the same segment is called far, and a far pointer to the text
; screen is loaded with LES.
#MAKE_EXE#
DSEG SEGMENT 'DATA'
text        DB 'assembly is fun'
text_len    EQU 15
reversed    DB 15 DUP(?), 13, 10, '$'
screen      DW 0, 0B800h            ; offset, then segment
label_msg   DB 'Reversed and capitalised: $'
DSEG ENDS

SSEG SEGMENT STACK 'STACK'
            DW 64 DUP(?)
SSEG ENDS

CSEG SEGMENT 'CODE'
main PROC FAR
        PUSH DS                     ; the PSP's segment
        XOR AX, AX
        PUSH AX                     ; PSP:0000 holds INT 20h
        MOV AX, DSEG
        MOV DS, AX
        MOV ES, AX
        MOV SI, OFFSET text
        MOV DI, OFFSET reversed
        MOV CX, text_len
        CALL reverse_upper          ; a far call within the segment
        MOV DX, OFFSET label_msg
        MOV AH, 9
        INT 21h
        MOV DX, OFFSET reversed
        INT 21h
        ; the first letters on the top row of the screen as well
        LES DI, DWORD PTR screen
        MOV SI, OFFSET reversed
        MOV CX, 3
        MOV AH, 1Eh                 ; yellow on blue
        CLD
show:   LODSB
        STOSW
        LOOP show
        RET                         ; far return to PSP:0000
main ENDP

; CX bytes from DS:SI to ES:DI, last first, in capitals
reverse_upper PROC FAR
        PUSH SI
        ADD SI, CX
        DEC SI
copy:   MOV AL, [SI]
        CMP AL, 'a'
        JB keep
        CMP AL, 'z'
        JA keep
        SUB AL, 'a' - 'A'
keep:   MOV ES:[DI], AL
        INC DI
        DEC SI
        LOOP copy
        POP SI
        RET
reverse_upper ENDP
CSEG ENDS
END main
