#MAKE_COM#
ORG 100h

start:  MOV AX, 5
        MOV BX, [msg]
        LEA DX, msg
        MOV AH, 9
        INT 21h
        JMP done
msg     DB "Hello$", 0Dh, 0Ah
nums    DW 1, 2, 3 DUP(7)
done:   RET
END start
