; float.asm - arithmetic with fractions on an 8086 without a coprocessor.
;
; The 8086 itself only knows whole numbers. A fraction can still be kept in
; whole numbers by agreeing where the point lies: here a number takes two
; words (32 bits), the high word holds the whole part and the low word the
; fraction in 65536ths. This is called fixed point (a floating-point number
; would also store where the point lies, its exponent).
;
;       3.25  =  3 + 16384/65536   ->   DW 4000h, 3   (fraction first)
;
; Words are stored low byte first, so the fraction, the low word, comes
; first in memory. Numbers here are never negative, and the whole part stays
; below 32768. The procedures take the address of the first operand in SI,
; of the second in DI, and write the result to the address in BX. Results
; are printed rounded to four decimals.

#MAKE_COM#
ORG 100h

INCLUDE learn.inc

; SHOW 'text', number  prints the text, the number and a new line.
SHOW MACRO text, number
        PRINT_TEXT text
        LEA SI, number
        CALL FX_PRINT
        NEW_LINE
ENDM

; One line per operation: set the addresses, call, show the result.
        LEA SI, num_a
        LEA DI, num_b
        LEA BX, result
        CALL FX_ADD
        SHOW '3.25 + 1.5 = ', result

        LEA SI, num_a           ; SHOW used SI: point it at num_a again
        CALL FX_SUB             ; DI and BX are kept by the procedures
        SHOW '3.25 - 1.5 = ', result

        LEA SI, num_a
        CALL FX_MUL
        SHOW '3.25 * 1.5 = ', result

        LEA SI, num_a
        CALL FX_DIV
        SHOW '3.25 / 1.5 = ', result

        LEA SI, one
        LEA DI, three
        CALL FX_DIV
        SHOW '1 / 3 = ', result

; The area of a circle with radius 2: pi * r * r.
        LEA SI, pi
        LEA DI, radius
        CALL FX_MUL             ; result = pi * r
        LEA SI, result
        CALL FX_MUL             ; result = (pi * r) * r
        SHOW 'Circle area, r = 2: ', result

; The square root of 2 by Newton's method: x = (x + 2 / x) / 2, five times.
        MOV CX, 5
newton:
        LEA SI, two
        LEA DI, root
        LEA BX, result
        CALL FX_DIV             ; result = 2 / x
        LEA SI, root
        LEA DI, result
        LEA BX, root
        CALL FX_ADD             ; x = x + 2 / x
        SHR WORD PTR root+2, 1  ; x = x / 2: shift the 32 bits right by one,
        RCR WORD PTR root, 1    ; the bit leaving the high word enters the low
        LOOP newton
        SHOW 'Square root of 2 = ', root

        EXIT_DOS 0

; [BX] = [SI] + [DI]: add the low words, then the high words with the carry.
FX_ADD PROC NEAR
        PUSH AX
        MOV AX, [SI]
        ADD AX, [DI]
        MOV [BX], AX
        MOV AX, [SI+2]
        ADC AX, [DI+2]          ; ADC adds the carry out of the low words
        MOV [BX+2], AX
        POP AX
        RET
FX_ADD ENDP

; [BX] = [SI] - [DI]: the same with the borrow.
FX_SUB PROC NEAR
        PUSH AX
        MOV AX, [SI]
        SUB AX, [DI]
        MOV [BX], AX
        MOV AX, [SI+2]
        SBB AX, [DI+2]
        MOV [BX+2], AX
        POP AX
        RET
FX_SUB ENDP

; [BX] = [SI] * [DI]. With X = Xh + Xl/65536 and Y likewise, the product in
; 65536ths is  Xh*Yh*65536 + Xh*Yl + Xl*Yh + Xl*Yl/65536 : four MULs of words.
FX_MUL PROC NEAR
        PUSH AX
        PUSH CX
        PUSH DX
        PUSH BP
        MOV AX, [SI]
        MUL WORD PTR [DI]       ; DX:AX = Xl * Yl
        MOV BP, DX              ; keep only its high word: BP = result fraction
        XOR CX, CX              ; CX = result whole part
        MOV AX, [SI]
        MUL WORD PTR [DI+2]     ; Xl * Yh
        ADD BP, AX
        ADC CX, DX
        MOV AX, [SI+2]
        MUL WORD PTR [DI]       ; Xh * Yl
        ADD BP, AX
        ADC CX, DX
        MOV AX, [SI+2]
        MUL WORD PTR [DI+2]     ; Xh * Yh, whole numbers: only the low word fits
        ADD CX, AX
        MOV [BX], BP
        MOV [BX+2], CX
        POP BP
        POP DX
        POP CX
        POP AX
        RET
FX_MUL ENDP

; [BX] = [SI] / [DI] by long division in binary, one bit per step, as on
; paper: the 48 bits of X * 65536 are shifted into a remainder; whenever the
; remainder reaches Y, Y is taken away and the quotient bit is 1. The
; quotient bits fill the dividend from the right as its bits leave.
FX_DIV PROC NEAR
        PUSH AX
        PUSH BX
        PUSH CX
        PUSH DX
        PUSH SI
        PUSH BP
        PUSH BX                 ; where the result goes
        XOR AX, AX              ; dividend DX:BX:AX = X * 65536
        MOV BX, [SI]
        MOV DX, [SI+2]
        XOR CX, CX              ; remainder CX:BP = 0
        XOR BP, BP
        MOV SI, 48              ; SI counts the bits
div_bit:
        SHL AX, 1               ; shift CX:BP:DX:BX:AX left by one bit
        RCL BX, 1
        RCL DX, 1
        RCL BP, 1
        RCL CX, 1
        CMP CX, [DI+2]          ; remainder >= Y ?
        JB div_next
        JA div_take
        CMP BP, [DI]
        JB div_next
div_take:
        SUB BP, [DI]            ; remainder = remainder - Y
        SBB CX, [DI+2]
        INC AX                  ; quotient bit 1 (the SHL left bit 0 free)
div_next:
        DEC SI
        JNZ div_bit
        MOV DX, BX              ; the quotient is BX:AX
        POP BX
        MOV [BX], AX
        MOV [BX+2], DX
        POP BP
        POP SI
        POP DX
        POP CX
        POP BX
        POP AX
        RET
FX_DIV ENDP

; Prints the number at [SI]: the whole part, a point, four decimals. Each
; decimal is the whole part of the fraction times ten. Adding half of the
; last decimal first (0.00005 * 65536 = 3) rounds instead of cutting off.
FX_PRINT PROC NEAR
        PUSH AX
        PUSH BX
        PUSH CX
        PUSH DX
        MOV BX, [SI]            ; BX = fraction + 3, AX = whole part + carry
        MOV AX, [SI+2]
        ADD BX, 3
        ADC AX, 0
        CALL PRINT_DEC          ; the whole part, from learnlib.inc
        PRINT_CHAR '.'
        MOV AX, BX              ; the fraction, in 65536ths
        MOV BX, 10
        MOV CX, 4
fx_digit:
        MUL BX                  ; DX = next digit, AX = what is left
        ADD DL, '0'
        PRINT_CHAR DL
        LOOP fx_digit
        POP DX
        POP CX
        POP BX
        POP AX
        RET
FX_PRINT ENDP

INCLUDE learnlib.inc

; The numbers: fraction word first, then the whole part.
num_a   DW 4000h, 3             ; 3.25    (0.25 * 65536 = 4000h)
num_b   DW 8000h, 1             ; 1.5     (0.5  * 65536 = 8000h)
one     DW 0, 1                 ; 1.0
two     DW 0, 2                 ; 2.0
three   DW 0, 3                 ; 3.0
radius  DW 0, 2                 ; 2.0
pi      DW 243Fh, 3             ; 3.14159 (0.14159 * 65536 = 243Fh)
root    DW 0, 1                 ; the first guess for the square root: 1.0
result  DW 0, 0
