; exeprocs.asm - an EXE program with its own segments and a procedure library.
;
; An EXE program may be larger than 64 KiB because it is made of segments:
; here one for data, one for the stack and one for code. DOS loads it, fixes
; up every place where the program names a segment (MOV AX, data_seg) to the
; real load address, sets CS:IP to the label named by END and SS:SP to the
; stack segment. DS and ES point to the program segment prefix at the start,
; so the program loads DS with its data segment itself.
;
; The procedures work on zero-ended strings (a text followed by a 0 byte):
;   STR_LENGTH  CX = the number of characters of the string at DS:SI
;   STR_UPPER   turns the letters a..z of the string at DS:SI into A..Z
;   STR_REVERSE reverses the string at DS:SI in place
; Each keeps every register it does not return a value in.

#MAKE_EXE#

INCLUDE learn.inc

data_seg SEGMENT 'DATA'
sentence DB 'Segments keep code and data apart.', 0
label_length DB 'Length: $'
data_seg ENDS

stack_seg SEGMENT STACK 'STACK'
        DW 100h DUP(?)          ; 512 bytes of stack
stack_seg ENDS

code_seg SEGMENT 'CODE'

start:
        MOV AX, data_seg        ; DS = our data (the loader fills in the number)
        MOV DS, AX

        LEA SI, sentence
        CALL PRINT_ASCIIZ       ; the text as it is
        NEW_LINE

        CALL STR_UPPER
        CALL PRINT_ASCIIZ       ; in capitals
        NEW_LINE

        CALL STR_REVERSE
        CALL PRINT_ASCIIZ       ; backwards
        NEW_LINE

        PRINT_STR label_length
        CALL STR_LENGTH
        MOV AX, CX
        CALL PRINT_DEC
        NEW_LINE

        EXIT_DOS 0

STR_LENGTH PROC NEAR
        PUSH AX
        PUSH SI
        XOR CX, CX
count_char:
        LODSB                   ; AL = [SI], SI = SI + 1
        CMP AL, 0
        JE counted
        INC CX
        JMP count_char
counted:
        POP SI
        POP AX
        RET
STR_LENGTH ENDP

STR_UPPER PROC NEAR
        PUSH SI
next_letter:
        MOV AL, [SI]
        CMP AL, 0
        JE upper_done
        CMP AL, 'a'
        JB not_small
        CMP AL, 'z'
        JA not_small
        SUB AL, 20h             ; 'a' - 'A' = 20h
        MOV [SI], AL
not_small:
        INC SI
        JMP next_letter
upper_done:
        POP SI
        RET
STR_UPPER ENDP

; Swaps the first and last characters, then the second and the one before
; the last, and so on until the two ends meet.
STR_REVERSE PROC NEAR
        PUSH AX
        PUSH CX
        PUSH SI
        PUSH DI
        CALL STR_LENGTH
        JCXZ reversed           ; an empty string stays as it is
        MOV DI, SI
        ADD DI, CX
        DEC DI                  ; DI = the last character
swap_ends:
        CMP SI, DI
        JAE reversed
        MOV AL, [SI]
        XCHG AL, [DI]
        MOV [SI], AL
        INC SI
        DEC DI
        JMP swap_ends
reversed:
        POP DI
        POP SI
        POP CX
        POP AX
        RET
STR_REVERSE ENDP

INCLUDE learnlib.inc

code_seg ENDS

END start                       ; the program starts at the label start
