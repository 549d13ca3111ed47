; Lesson 1 - registers and MOV
;
; A register is a small store inside the processor. AX, BX, CX and DX hold
; 16 bits each, and each of them has two halves of 8 bits: AH (high) and
; AL (low) make up AX, BH and BL make up BX, and so on.
; MOV copies a value: MOV destination, source.
; The program prints the letters held in the halves of AX, swaps the halves,
; and prints them again: ABBA.

#MAKE_COM#
ORG 100h                        ; a COM program starts at offset 100h

        MOV AX, 4142h           ; AH = 41h ('A'), AL = 42h ('B')
        MOV BX, AX              ; BX gets a copy; AX keeps its value

        MOV DL, BH              ; DOS prints the character in DL
        MOV AH, 02h             ; DOS service 02h: print one character
        INT 21h                 ; 'A'
        MOV DL, BL
        INT 21h                 ; 'B'  (AH still holds 02h)

        XCHG BH, BL             ; swap the two halves: BX = 4241h
        MOV DL, BH
        INT 21h                 ; 'B'
        MOV DL, BL
        INT 21h                 ; 'A'

        MOV DL, 0Dh             ; carriage return and line feed end the line
        INT 21h
        MOV DL, 0Ah
        INT 21h

        MOV CX, 0               ; registers take numbers in any notation:
        MOV CL, 'Z'             ; a character is its code, 5Ah
        MOV DL, CL
        INT 21h                 ; 'Z'

        MOV AX, 4C00h           ; DOS service 4Ch ends the program,
        INT 21h                 ; AL = 0 is its exit code
