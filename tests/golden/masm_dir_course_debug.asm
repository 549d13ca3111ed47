; Debug output chosen when the program is assembled: IF/ELSE around the tracing code.
        ORG 100h
DEBUG   EQU 1                   ; 0 builds the program without its traces
VERBOSE = 1

print   MACRO text
        LOCAL skip, msg
        JMP skip
msg     DB text, 13, 10, '$'
skip:   MOV DX, OFFSET msg
        MOV AH, 9
        INT 21h
        ENDM

trace   MACRO text
IF DEBUG
  IFNB <text>
        print text
  ELSE
        print '(trace)'
  ENDIF
ENDIF
        ENDM

start:  trace 'start'
        XOR BX, BX
        MOV CX, 5
sum:    ADD BX, CX
IFDEF VERBOSE
        trace 'adding'
ENDIF
        LOOP sum
        trace
IFE DEBUG
        print 'no debug build'
ELSE
        print 'debug build'
ENDIF
        MOV AL, BL              ; the sum, 15, as the exit code
        MOV AH, 4Ch
        INT 21h
