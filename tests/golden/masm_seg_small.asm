; A course program in the SMALL model: the data in DGROUP with the stack, the code
; apart, procedures called near, and the string reversed in a buffer of .DATA?.
        .MODEL SMALL
        .STACK 200h

        .DATA
prompt  DB 'Reversed: $'
text    DB 'assembly'
        .CONST
crlf    DB 13, 10, '$'
        .DATA?
buffer  DB 16 DUP(?)

        .CODE
main    PROC
        MOV     AX, @DATA
        MOV     DS, AX
        MOV     ES, AX
        LEA     DX, prompt
        CALL    print
        CALL    reverse
        MOV     DX, OFFSET buffer
        CALL    print
        MOV     DX, OFFSET DGROUP:crlf
        CALL    print
        MOV     AX, SEG counter
        CMP     AX, @DATA
        JNE     wrong
        INC     counter
        MOV     AL, BYTE PTR counter
        ADD     AL, '0'
        MOV     DL, AL
        MOV     AH, 2
        INT     21h
        MOV     DX, OFFSET crlf
        CALL    print
        .EXIT   5
wrong:  .EXIT   9
main    ENDP

; DS:DX -> a string ended by '$'
print   PROC
        MOV     AH, 9
        INT     21h
        RET
print   ENDP

; buffer <- text backwards, then '$'
reverse PROC
        MOV     SI, OFFSET text + 7
        MOV     DI, OFFSET buffer
        MOV     CX, 8
next:   STD
        LODSB
        CLD
        STOSB
        LOOP    next
        MOV     BYTE PTR [DI], '$'
        RET
reverse ENDP

        .DATA
counter DW 0
        END     main
