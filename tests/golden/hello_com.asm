; The smallest DOS program: print a line and return.
#MAKE_COM#
ORG 100h
start:
        MOV AH, 9
        MOV DX, OFFSET greeting
        INT 21h
        MOV AX, 4C00h
        INT 21h
greeting DB 'Golden hello', 13, 10, '$'
END start
