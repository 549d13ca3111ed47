; TASM's MASM-mode spellings of the simplified segments: MODEL, STACK, DATASEG,
; UDATASEG, CODESEG, STARTUPCODE and EXITCODE.
        MASM
        DOSSEG
        MODEL SMALL
        STACK 100h

        DATASEG
Prompt  DB 'Counting: $'
        UDATASEG
Digit   DB ?, ?

        CODESEG
        STARTUPCODE
        mov dx, OFFSET Prompt
        mov ah, 9
        int 21h
        mov cx, 5
        mov al, '1'
Again:  mov Digit, al
        mov Digit + 1, '$'
        push ax
        mov dx, OFFSET Digit
        mov ah, 9
        int 21h
        pop ax
        inc al
        loop Again
        EXITCODE 0
        END
