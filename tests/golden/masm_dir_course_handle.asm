; A message written through a file handle, its length worked out by the assembler.
        ORG 100h
start:  MOV AH, 40h             ; write to a file or device
        MOV BX, 1               ; handle 1: standard output
        MOV CX, len
        MOV DX, OFFSET msg
        INT 21h
        MOV AH, 40h
        MOV BX, 1
        MOV CX, len2
        LEA DX, msg2
        INT 21h
        MOV AX, 4C00h
        INT 21h
msg     DB 'Hello from a handle write', 13, 10
len     EQU $-msg
msg2    DB 'Second line, '
        DB 'two parts', 13, 10
len2    EQU $ - msg2
