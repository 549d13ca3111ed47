; A table of dwords added with ADD and ADC, printed in hexadecimal, and a far pointer
; (DD label: offset, then the segment the loader relocates) checked against CS.
#MAKE_EXE#
DSEG    SEGMENT 'DATA'
table   DD 100000, 2000000, 30000000, 0FFFFh
        DWORD 12345678h
entries EQU LENGTHOF table + 1
sum     DD ?
target  DD report                   ; far pointer into the code segment
copies  DD 2 DUP(report)            ; each copy's segment word relocated
hexdig  DB '0123456789ABCDEF'
sumtxt  DB 'Sum: $'
oktxt   DB 13, 10, 'Far pointer matches CS:report', 13, 10, '$'
badtxt  DB 13, 10, 'Far pointer is wrong', 13, 10, '$'
DSEG    ENDS

SSEG    SEGMENT STACK 'STACK'
        DW 64 DUP(?)
SSEG    ENDS

CSEG    SEGMENT 'CODE'
        ASSUME CS:CSEG, DS:DSEG, SS:SSEG
main:   MOV AX, DSEG
        MOV DS, AX
        XOR AX, AX
        XOR DX, DX
        MOV SI, OFFSET table
        MOV CX, entries
add_one:
        ADD AX, WORD PTR [SI]
        ADC DX, WORD PTR [SI+2]
        ADD SI, TYPE table
        LOOP add_one
        MOV WORD PTR sum, AX
        MOV WORD PTR sum+2, DX

        MOV DX, OFFSET sumtxt
        MOV AH, 9
        INT 21h
        MOV AX, WORD PTR sum+2
        CALL print_word
        MOV AX, WORD PTR sum
        CALL print_word

        MOV DX, OFFSET badtxt
        CMP WORD PTR target, OFFSET report
        JNE show
        MOV AX, CS
        CMP WORD PTR target+2, AX
        JNE show
        CMP WORD PTR copies+6, AX
        JNE show
        MOV DX, OFFSET oktxt
show:   MOV AH, 9
        INT 21h
        MOV AX, 4C00h
        INT 21h

; AX as four hexadecimal digits
print_word PROC NEAR
        MOV CX, 4
digit:  ROL AX, 1
        ROL AX, 1
        ROL AX, 1
        ROL AX, 1
        PUSH AX
        AND AX, 0Fh
        MOV BX, AX
        MOV DL, hexdig[BX]
        MOV AH, 2
        INT 21h
        POP AX
        LOOP digit
        RET
print_word ENDP

report: RET
CSEG    ENDS
        END main
