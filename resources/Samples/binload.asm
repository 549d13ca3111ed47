; binload.asm - a BIN image and its load information.
;
; A BIN file is only the assembled bytes, with no header. Where it goes and
; what the registers hold when it starts is written in the #NAME=value#
; lines below; the assembler copies them into a text file beside the image,
; binload.binf, which a loader (such as an emulator) reads. Values are
; hexadecimal without the h. Registers not named start as the loader likes.
;
; The program prints the segment it runs in and a row of stars; how many
; stars comes from CX, set by the load information, not by the program.
; There is no DOS to return to, so it stops the processor at the end.

#MAKE_BIN#
#LOAD_SEGMENT=0800#             ; load the image at 0800:0000
#LOAD_OFFSET=0000#
#CS=0800#                       ; and start it there
#IP=0000#
#DS=0800#                       ; data in the same segment as the code
#SS=0800#                       ; the stack at the top of that segment
#SP=FFFE#
#CX=0005#                       ; five stars

        MOV BX, CX              ; keep the count from the loader
        MOV SI, OFFSET running
        CALL print_text
        MOV AX, CS              ; the segment we were loaded in
        CALL print_hex
        MOV SI, OFFSET new_line
        CALL print_text

        MOV CX, BX
        JCXZ finished           ; CX = 0: no stars
star:
        MOV AL, '*'
        CALL print_char
        LOOP star
finished:
        MOV SI, OFFSET new_line
        CALL print_text
        CLI                     ; nothing to return to: with interrupts off,
        HLT                     ; HLT stops the CPU for good

; Prints the character in AL through the BIOS teletype function.
print_char PROC NEAR
        PUSH AX
        PUSH BX
        MOV AH, 0Eh
        MOV BX, 0007h
        INT 10h
        POP BX
        POP AX
        RET
print_char ENDP

; Prints the zero-ended text at DS:SI.
print_text PROC NEAR
        PUSH AX
        PUSH SI
next_char:
        LODSB
        CMP AL, 0
        JE text_end
        CALL print_char
        JMP next_char
text_end:
        POP SI
        POP AX
        RET
print_text ENDP

; Prints AX as four hexadecimal digits, the highest first: ROL brings the
; top four bits down to the bottom, where AND keeps them.
print_hex PROC NEAR
        PUSH AX
        PUSH CX
        PUSH DX
        MOV DX, AX
        MOV CX, 4
hex_digit:
        PUSH CX
        MOV CL, 4
        ROL DX, CL
        POP CX
        MOV AL, DL
        AND AL, 0Fh
        ADD AL, '0'
        CMP AL, '9'
        JBE is_digit
        ADD AL, 7               ; 10..15 become 'A'..'F'
is_digit:
        CALL print_char
        LOOP hex_digit
        POP DX
        POP CX
        POP AX
        RET
print_hex ENDP

running  DB 'Running in segment ', 0
new_line DB 0Dh, 0Ah, 0
