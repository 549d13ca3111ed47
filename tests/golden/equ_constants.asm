; EQU numbers, expressions of them, and text macros.
#MAKE_COM#
ORG 100h
; a name used in another EQU's text is defined after it: definitions apply in order
cells   EQU columns * rows
columns EQU 80
rows    EQU 25
video   EQU 0B800h
greet   EQU 'Hi'
acc     EQU AX
        MOV acc, video
        MOV ES, acc
        MOV CX, cells
        MOV BX, cells / 2 + 1
        MOV DL, rows - 1
        CMP CX, columns * 2
        RET
msg     DB greet, '!$'
size    DW cells, columns*2
