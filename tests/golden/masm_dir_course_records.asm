; Student records: a table of structures printed in a loop.
TITLE Student records
PAGE 60,132
.8086
DOSSEG

student STRUC
  sname  DB '        '        ; eight characters, blank padded
  grade  DB ?
  points DW 0
student ENDS

#MAKE_EXE#
DATA SEGMENT
table   student <'Alice', 'A', 91>
        student <'Bob', 'B', 78>
        student <'Carol', 'A', 95>
        student <'Dave', 'C', 64>
entries EQU ($-table)/TYPE student
total   DW 0
crlf    DB 13, 10, '$'
sumtext DB 'Total: $'
DATA ENDS

STACK1 SEGMENT STACK
        DW 64 DUP(?)
STACK1 ENDS

CODE SEGMENT
ASSUME CS:CODE, DS:DATA, SS:STACK1
main PROC
        MOV AX, DATA
        MOV DS, AX
        MOV BX, OFFSET table
        MOV CX, entries
row:    PUSH CX
        LEA SI, [BX].sname
        MOV CX, 8
name:   MOV DL, [SI]
        MOV AH, 02h
        INT 21h
        INC SI
        LOOP name
        MOV DL, ' '
        INT 21h
        MOV DL, [BX].grade
        INT 21h
        MOV DL, ' '
        INT 21h
        MOV AX, [BX].points
        ADD total, AX
        CALL print_number
        LEA DX, crlf
        MOV AH, 09h
        INT 21h
        ADD BX, TYPE student
        POP CX
        LOOP row
        LEA DX, sumtext
        MOV AH, 09h
        INT 21h
        MOV AX, total
        CALL print_number
        MOV AX, 4C00h
        INT 21h
main ENDP

; AX printed in decimal
print_number PROC
        PUSH BX
        MOV BX, 10
        XOR CX, CX
divide: XOR DX, DX
        DIV BX
        PUSH DX
        INC CX
        OR AX, AX
        JNZ divide
digit:  POP DX
        ADD DL, '0'
        MOV AH, 02h
        INT 21h
        LOOP digit
        POP BX
        RET
print_number ENDP
CODE ENDS
END main
