; GROUP without a model: two data segments and the stack in DGROUP, so the offsets of both
; data segments count from the group's first paragraph and DS = DGROUP reaches them all.
#MAKE_EXE#
DGROUP  GROUP   DATA1, DATA2, STACK1

DATA1   SEGMENT PARA PUBLIC 'DATA'
first   DB      'first part, $'
DATA1   ENDS

CODE    SEGMENT PARA PUBLIC 'CODE'
        ASSUME  CS:CODE, DS:DGROUP, SS:DGROUP
begin:  mov     ax, DGROUP
        mov     ds, ax
        mov     dx, offset first
        mov     ah, 9
        int     21h
        mov     dx, offset second
        int     21h
        mov     ax, seg second
        cmp     ax, DGROUP
        jne     wrong
        mov     al, last
        mov     ah, 4Ch
        int     21h
wrong:  mov     ax, 4C01h
        int     21h
CODE    ENDS

DATA2   SEGMENT WORD PUBLIC 'DATA'
second  DB      'second part$'
last    DB      42
DATA2   ENDS

STACK1  SEGMENT PARA STACK 'STACK'
        DW      128 DUP (?)
STACK1  ENDS
        END     begin
