; hello.asm - the first program: print a greeting and return to DOS.
;
; A COM program is one block of code and data, at most 64 KiB, that DOS loads
; at offset 100h of a segment (the 256 bytes before it hold the program
; segment prefix). CS, DS, ES and SS all point to that one segment.

#MAKE_COM#              ; the output is a COM program
ORG 100h                ; the first byte lies at offset 100h

        MOV AH, 09h             ; DOS function 09h: print a string
        MOV DX, OFFSET message  ; DS:DX = the address of the text
        INT 21h                 ; call DOS

        MOV AH, 4Ch             ; DOS function 4Ch: end the program
        MOV AL, 0               ; with exit code 0: all went well
        INT 21h

; The data follows the code, so the processor never runs into it.
; Function 09h prints up to the '$' sign; 0Dh, 0Ah end the line.
message DB 'Hello World !', 0Dh, 0Ah, '$'
