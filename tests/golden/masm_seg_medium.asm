; The MEDIUM model: each .CODE name its own segment, procedures far unless written NEAR
; (a call to one is a far call, its RET a far return), and far data reached through SEG.
        .MODEL MEDIUM
        .STACK
        .DATA
hello   DB 'medium model', 13, 10, '$'
        .FARDATA
faraway DB 'far data', 13, 10, '$'

        .CODE
main    PROC
        MOV     AX, @DATA
        MOV     DS, AX
        MOV     DX, OFFSET hello
        CALL    show
        CALL    far_text
        .EXIT
main    ENDP

show    PROC NEAR
        MOV     AH, 9
        INT     21h
        RET
show    ENDP

        .CODE   other_text
far_text PROC
        PUSH    DS
        MOV     AX, SEG faraway
        MOV     DS, AX
        MOV     DX, OFFSET faraway
        MOV     AH, 9
        INT     21h
        POP     DS
        RET
far_text ENDP
        END     main
