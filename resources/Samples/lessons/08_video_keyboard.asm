; Lesson 8 - the text screen and the keyboard
;
; In text mode 03h the screen is 80 columns by 25 rows of cells, kept in
; video memory at segment B800h. Each cell is two bytes: the character, then
; its colour (attribute): background in the upper four bits, foreground in
; the lower four. The cell of row r, column c is at offset (r * 80 + c) * 2.
; Whatever a program writes there appears on the screen at once.
; The BIOS keyboard service INT 16h, AH=00h waits for a key and gives its
; character in AL and its scan code in AH.
; The program clears the screen, writes a title in colour straight into video
; memory, waits for a key and shows that key in the middle of the screen.

#MAKE_COM#
ORG 100h

        MOV AX, 0003h           ; BIOS: set text mode 03h, which clears the screen
        INT 10h

        MOV AX, 0B800h          ; a segment register takes no number directly
        MOV ES, AX              ; ES = video memory

        MOV SI, OFFSET heading  ; row 0, column 0: offset 0
        MOV DI, 0
        MOV AH, 1Eh             ; yellow (E) on blue (1)
        CLD
next_char:
        LODSB                   ; AL = next character of the title
        CMP AL, 0
        JE title_done
        STOSW                   ; character and colour: ES:[DI] = AX, DI = DI + 2
        JMP next_char
title_done:

        MOV DI, (2 * 80 + 0) * 2   ; row 2, column 0
        MOV SI, OFFSET prompt
        MOV AH, 07h             ; grey on black
next_prompt:
        LODSB
        CMP AL, 0
        JE wait_key
        STOSW
        JMP next_prompt

wait_key:
        MOV AH, 00h             ; BIOS: wait for a key
        INT 16h                 ; AL = character, AH = scan code
        MOV AH, 4Fh             ; white (F) on red (4)
        MOV ES:[(12 * 80 + 40) * 2], AX   ; row 12, column 40

        MOV AX, 4C00h
        INT 21h

heading DB 'Lesson 8: video memory', 0
prompt  DB 'Press a key', 0
