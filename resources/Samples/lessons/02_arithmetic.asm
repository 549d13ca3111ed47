; Lesson 2 - arithmetic and flags
;
; ADD, SUB, INC, DEC, MUL and DIV calculate; after each of them the flags
; tell something about the result: ZF = 1 when it is zero, CF = 1 when an
; unsigned result did not fit, SF = 1 when its top bit is set.
; Two-digit results are printed with AAM, which splits AL into tens (AH) and
; ones (AL); adding 3030h turns both into the characters '0'..'9'.

#MAKE_COM#
ORG 100h

        MOV AL, 7
        ADD AL, 5               ; AL = 12
        CALL print_two          ; "12"

        MOV AL, 9
        SUB AL, 3               ; AL = 6
        CALL print_two          ; "06"

        MOV AL, 6
        MOV BL, 7
        MUL BL                  ; AX = AL * BL = 42
        CALL print_two          ; "42"

        MOV AX, 45
        MOV BL, 6
        DIV BL                  ; AL = 45 / 6 = 7, AH = remainder 3
        MOV CH, AH              ; keep the remainder
        CALL print_two          ; "07"
        MOV AL, CH
        CALL print_two          ; "03"

        MOV AL, 200
        ADD AL, 100             ; 300 does not fit in a byte: CF = 1, AL = 44
        MOV DL, 'N'             ; 'N': no carry ...
        JNC show_carry
        MOV DL, 'C'             ; ... 'C': carry
show_carry:
        MOV AH, 02h
        INT 21h

        MOV AL, 1
        DEC AL                  ; AL = 0: ZF = 1
        MOV DL, 'N'
        JNZ show_zero
        MOV DL, 'Z'
show_zero:
        INT 21h

        MOV AX, 4C00h
        INT 21h

; Prints AL (0..99) as two digits and a blank. Procedures come in lesson 5;
; for now, CALL jumps here and RET comes back after the CALL.
print_two:
        MOV AH, 0
        AAM                     ; AH = AL / 10, AL = AL mod 10
        ADD AX, 3030h           ; both digits become characters
        MOV BX, AX
        MOV AH, 02h
        MOV DL, BH              ; tens
        INT 21h
        MOV DL, BL              ; ones
        INT 21h
        MOV DL, ' '
        INT 21h
        RET
