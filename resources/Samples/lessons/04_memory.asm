; Lesson 4 - memory and addressing modes
;
; Variables live in memory. DB reserves bytes, DW words. An instruction can
; name a variable directly or reach memory through BX, SI, DI or BP:
;   [BX]        the byte or word at the address in BX
;   [BX+SI]     base plus index
;   [SI+3]      index plus a constant
;   table[SI]   the address of table plus SI
; The program adds up an array, reads a word variable and prints a word
; backwards by walking through it with an index.
; It prints: The sum is 42, then AB hello.

#MAKE_COM#
ORG 100h

        MOV BX, OFFSET numbers  ; BX = address of the first number
        MOV SI, 0               ; SI = index into the array
        MOV AL, 0               ; the sum
        MOV CX, 5
add_next:
        ADD AL, [BX+SI]         ; base + index addressing
        INC SI
        LOOP add_next           ; AL = 3 + 9 + 12 + 8 + 10 = 42

        CMP AL, [answer]        ; a direct memory operand
        JNE wrong
        MOV DX, OFFSET right_msg
        JMP say
wrong:
        MOV DX, OFFSET wrong_msg
say:
        MOV AH, 09h             ; print the '$'-ended text at DS:DX
        INT 21h

        MOV AX, pair            ; a word variable: AX = 4241h
        MOV BX, OFFSET pair     ; its two bytes in memory, low byte first:
        MOV DL, [BX]            ; 41h = 'A' at the lower address
        MOV AH, 02h
        INT 21h
        MOV DL, [BX+1]          ; 42h = 'B' one byte further
        INT 21h
        MOV DL, ' '
        INT 21h

        MOV SI, 4               ; the last letter of word_text
backwards:
        MOV DL, word_text[SI]   ; variable plus index
        INT 21h
        DEC SI
        JNS backwards           ; until SI goes below 0

        MOV AX, 4C00h
        INT 21h

numbers   DB 3, 9, 12, 8, 10
answer    DB 42
pair      DW 4241h
word_text DB 'olleh'
right_msg DB 'The sum is 42', 0Dh, 0Ah, '$'
wrong_msg DB 'Wrong sum', 0Dh, 0Ah, '$'
