; Lesson 7 - macros and include files
;
; INCLUDE inserts another file where it stands. learn.inc (in the Inc folder)
; holds macros such as PRINT_TEXT and NEW_LINE; learnlib.inc holds the
; procedures some of them call, so it goes where code may stand: after the
; end of the program. A macro is a named group of lines: each call is
; replaced by them, with the parameters replaced by the call's arguments.
; EQU gives a number a name.

#MAKE_COM#
ORG 100h

; learn.inc defines macros and constants only: it adds no bytes.
INCLUDE learn.inc

LAST    EQU 5                   ; the table runs from 1 to LAST

; SQUARE_LINE n: prints "n squared is n*n" for the word register n.
SQUARE_LINE MACRO n
        PUSH AX
        PUSH DX                 ; MUL changes DX too
        PRINT_NUM n
        PRINT_TEXT ' squared is '
        MOV AX, n
        MUL AX                  ; AX = n * n
        PRINT_NUM AX
        NEW_LINE
        POP DX
        POP AX
ENDM

        MOV CX, 1
next_row:
        SQUARE_LINE CX          ; expands to the lines of the macro
        INC CX
        CMP CX, LAST
        JBE next_row
        EXIT_DOS 0

; The procedures PRINT_NUM calls (no comment may follow the file name).
INCLUDE learnlib.inc
