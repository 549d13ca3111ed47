; The tiny model stays a COM program: the data written first is jumped over, .STARTUP
; places the program at 100h, and .EXIT with a code returns through INT 21h.
.MODEL TINY
.DATA
greet   DB 'tiny model', 13, 10, '$'
.CODE
.STARTUP
        MOV DX, OFFSET greet
        MOV AH, 9
        INT 21h
        MOV AX, @DATA
        MOV BX, CS
        CMP AX, BX
        JNE fail
.EXIT 0
fail:
.EXIT 1
END
