; Lesson 6 - strings and DOS input and output
;
; A string is a row of bytes. DOS prints one ended by '$' (service 09h) and
; reads keys one by one (service 01h, which also echoes the key). The string
; instructions work on DS:SI (source) and ES:DI (destination) and step the
; index by themselves: LODSB loads AL from [SI], STOSB stores AL at [DI].
; The program asks for a name, keeps it, and greets it in capitals.

#MAKE_COM#
ORG 100h

        MOV DX, OFFSET ask
        MOV AH, 09h
        INT 21h

        MOV DI, OFFSET name_buf ; ES = DS in a COM program
        CLD                     ; the string instructions count upwards
        MOV CX, 0               ; characters read
read_key:
        MOV AH, 01h             ; read a key with echo: AL = character
        INT 21h
        CMP AL, 0Dh             ; Enter ends the name
        JE got_name
        CMP CX, 20              ; room for 20 characters only
        JE read_key
        STOSB                   ; [DI] = AL, DI = DI + 1
        INC CX
        JMP read_key
got_name:
        MOV AL, '$'             ; end the name for service 09h
        STOSB

        MOV DX, OFFSET hello
        MOV AH, 09h
        INT 21h

        MOV SI, OFFSET name_buf ; LODSB reads, STOSB writes back in place
        MOV DI, SI
        JCXZ greet              ; an empty name: nothing to change
upper:
        LODSB                   ; AL = [SI], SI = SI + 1
        CMP AL, 'a'
        JB keep
        CMP AL, 'z'
        JA keep
        SUB AL, 'a' - 'A'       ; a small letter becomes a capital
keep:
        STOSB
        LOOP upper
greet:
        MOV DX, OFFSET name_buf
        MOV AH, 09h
        INT 21h
        MOV DX, OFFSET bang
        INT 21h

        MOV AX, 4C00h
        INT 21h

ask      DB 'Your name? $'
hello    DB 0Dh, 0Ah, 'Hello, $'
bang     DB '!', 0Dh, 0Ah, '$'
name_buf DB 21 DUP('$')
