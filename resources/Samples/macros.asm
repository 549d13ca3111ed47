; macros.asm - EQU constants, macros with parameters and LOCAL labels, DUP.
;
; Before the program is assembled, the assembler rewrites its text:
; - NAME EQU text: every NAME written as a whole word is replaced by the text.
; - NAME MACRO params ... ENDM defines a macro; a line that starts with NAME
;   is replaced by the body, with each parameter replaced by the argument at
;   the same place. Arguments are separated by commas or blanks; a quoted
;   text stays one argument.
; - LOCAL names in a macro get a new name in every expansion, so a macro with
;   a label can be used more than once.
; - count DUP (items) in DB or DW repeats the items count times.
; The listing (tarnwick-asm -l) shows what the lines became.

#MAKE_COM#
ORG 100h

INCLUDE learn.inc

TABLE_SIZE  EQU 8               ; how many squares to print
STAR        EQU '*'

; SQUARE reg: reg = reg * reg. MUL multiplies AX by a word, so AX is used and
; DX is saved because MUL also writes it.
SQUARE MACRO reg
        PUSH DX
        MOV AX, reg
        MUL AX
        MOV reg, AX
        POP DX
ENDM

; REPEAT_CHAR char, count: prints the character count times. The loop label
; is LOCAL: every use of the macro gets its own.
REPEAT_CHAR MACRO char, count
        LOCAL again
        PUSH CX
        MOV CX, count
again:
        PRINT_CHAR char
        LOOP again
        POP CX
ENDM

; MAX dest, a, b: dest = the larger of the two unsigned words.
MAX MACRO dest, a, b
        LOCAL keep_first
        MOV AX, a
        CMP AX, b
        JAE keep_first
        MOV AX, b
keep_first:
        MOV dest, AX
ENDM

; Squares 1 .. TABLE_SIZE, each with a bar of stars as long as the number.
        MOV CX, 1
next_row:
        MOV BX, CX
        SQUARE BX               ; BX = CX * CX
        PRINT_NUM CX
        PRINT_TEXT ' squared = '
        PRINT_NUM BX
        PRINT_CHAR ' '
        REPEAT_CHAR STAR, CX
        NEW_LINE
        INC CX
        CMP CX, TABLE_SIZE
        JBE next_row

; The largest value of a table, with MAX used on each element.
        MOV SI, OFFSET values
        MOV BX, 0               ; the largest so far
        MOV CX, VALUE_COUNT
scan:
        MAX BX, BX, [SI]
        ADD SI, 2
        LOOP scan
        PRINT_TEXT 'Largest value: '
        PRINT_NUM BX
        NEW_LINE

; The DUP table below holds 3 copies of 1, 2 followed by zeros.
        MOV AL, pattern+3       ; the fourth byte: 2
        MOV AH, 0
        PRINT_TEXT 'Fourth byte of the pattern: '
        PRINT_NUM AX
        NEW_LINE
        EXIT_DOS 0

INCLUDE learnlib.inc

VALUE_COUNT EQU 6
values  DW 120, 45, 999, 7, 300, 998
pattern DB 3 DUP(1, 2), 4 DUP(0)
