; The layout of many lab manuals: .MODEL SMALL and .STACK, then the segments written
; out with SEGMENT and ASSUME, the data segment's paragraph loaded with MOV AX, DATA.
.MODEL SMALL
.STACK 100H
DATA SEGMENT
    ARR   DB 12H, 25H, 07H, 30H, 0AH
    COUNT EQU 5
    SUM   DW ?
    MSG   DB 'SUM = $'
DATA ENDS
CODE SEGMENT
    ASSUME CS:CODE, DS:DATA
START:
    MOV AX, DATA
    MOV DS, AX
    MOV CX, COUNT
    MOV SI, OFFSET ARR
    XOR AX, AX
ADD_NEXT:
    ADD AL, [SI]
    ADC AH, 0
    INC SI
    LOOP ADD_NEXT
    MOV SUM, AX
    LEA DX, MSG
    MOV AH, 09H
    INT 21H
    MOV AX, SUM
    CALL PRINT_DEC
    MOV AH, 4CH
    INT 21H

; AX printed in decimal
PRINT_DEC PROC NEAR
    MOV BX, 10
    XOR CX, CX
DIVIDE:
    XOR DX, DX
    DIV BX
    PUSH DX
    INC CX
    OR AX, AX
    JNZ DIVIDE
SHOW:
    POP DX
    ADD DL, '0'
    MOV AH, 02H
    INT 21H
    LOOP SHOW
    RET
PRINT_DEC ENDP
CODE ENDS
END START
