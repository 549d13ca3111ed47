; A CPU-bound loop of arithmetic and memory moves for the emulator benchmark:
; 40 x 65536 rounds of nine instructions, then INT 20h.
#MAKE_COM#
ORG 100h
        MOV DX, 40
outer:  MOV CX, 0
inner:  MOV AX, buf[SI]
        ADD AX, CX
        XOR AX, DX
        MOV buf[SI+2], AX
        SHL AX, 1
        ADC BX, AX
        INC SI
        AND SI, 0FFh
        LOOP inner
        DEC DX
        JNZ outer
finish: INT 20h
; Never reached: the benchmark arms its breakpoints here.
never:  NOP
        NOP
        NOP
        NOP
        NOP
        NOP
        NOP
        NOP
        NOP
        NOP
buf     DW 130 DUP(0)
