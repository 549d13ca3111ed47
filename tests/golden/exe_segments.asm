; An EXE with data, stack and code segments: every segment name used as a value
; is a relocation the loader fixes up.
#MAKE_EXE#
data_seg SEGMENT 'DATA'
message  DB 'EXE golden$'
counter  DW 3
table    DW first_entry, second_entry
data_seg ENDS

stack_seg SEGMENT STACK 'STACK'
        DW 40h DUP(?)
stack_seg ENDS

code_seg SEGMENT 'CODE'
start:
        MOV AX, data_seg
        MOV DS, AX
        MOV BX, stack_seg
        MOV DX, OFFSET message
        MOV AH, 9
        INT 21h
        CALL first_entry
        MOV AX, code_seg
        MOV ES, AX
        MOV AX, 4C00h
        INT 21h
first_entry PROC NEAR
        DEC counter
        RET
first_entry ENDP
second_entry PROC NEAR
        INC counter
        RET
second_entry ENDP
code_seg ENDS
END start
