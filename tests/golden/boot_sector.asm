; A boot sector: loaded at 0000:7C00, ends with the 55h AAh signature at 510.
#MAKE_BOOT#
ORG 7C00h
        CLI
        XOR AX, AX
        MOV DS, AX
        MOV SS, AX
        MOV SP, 7C00h
        STI
        MOV SI, OFFSET banner
next_char:
        LODSB
        OR AL, AL
        JZ halt_here
        MOV AH, 0Eh
        INT 10h
        JMP next_char
halt_here:
        HLT
        JMP halt_here
banner  DB 'Boot golden', 0
        DB 470 DUP(0)           ; up to offset 510
        DW 0AA55h
