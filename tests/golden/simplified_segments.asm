; Simplified segment directives in a COM program: .DATA jumps over the data to
; where .CODE starts, @data is the code segment, .EXIT returns to DOS.
.model tiny
ORG 100h
.stack 100h
.DATA
note    DB 'tiny$'
.CODE
.STARTUP
        MOV AX, @data
        MOV DS, AX
        MOV DX, OFFSET note
        MOV AH, 9
        INT 21h
.EXIT
END
