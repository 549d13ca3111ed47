; Segments that move from pass to pass: the jump over the block is short while its target
; is not yet known and near once it is, the code grows by a byte, and DGROUP's paragraph
; moves up from 0Ah to 0Bh. Every word that holds it (PUSH, MOV, DW, SEG) must end with
; the last pass's paragraph, which the program checks.
        .MODEL SMALL
        .STACK 100h
        .DATA
here    DW SEG msg, @DATA
msg     DB 'moved$'
        .CODE
start:  PUSH SEG msg
        POP DS
        JMP ahead
        DB 134 DUP(90h)
ahead:  MOV DX, OFFSET msg
        MOV AH, 9
        INT 21h
        MOV AX, @DATA
        CMP AX, here
        JNE wrong
        CMP AX, here + 2
        JNE wrong
        .EXIT 0
wrong:  .EXIT 1
        END start
