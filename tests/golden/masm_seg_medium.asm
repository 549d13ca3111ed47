; The MEDIUM model: each .CODE name its own segment, procedures far unless written NEAR,
; and far data reached through SEG.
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
        PUSH    SEG second
        MOV     AX, OFFSET second
        PUSH    AX
        RETF
main    ENDP

show    PROC NEAR
        MOV     AH, 9
        INT     21h
        RET
show    ENDP

        .CODE   other_text
second: MOV     AX, SEG faraway
        MOV     DS, AX
        MOV     DX, OFFSET faraway
        MOV     AH, 9
        INT     21h
        .EXIT
        END     main
