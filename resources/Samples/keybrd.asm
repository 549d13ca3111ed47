; keybrd.asm - read keys and echo them until Esc is pressed.
;
; The BIOS keyboard service INT 16h has two functions used here:
;   AH = 01h  is a key waiting?  ZF = 1 when none, otherwise AX = the key;
;             the key stays in the buffer
;   AH = 00h  take the next key (waits for one): AL = character code,
;             AH = scan code, the number of the key on the keyboard
; Keys without a character (arrows, F1...) give AL = 0; this program shows
; their scan code in hexadecimal. DOS (INT 21h) prints what was typed.

#MAKE_COM#
ORG 100h

; The macros PRINT_STR, PRINT_CHAR, NEW_LINE... come from learn.inc. (No
; comment may follow the file name: it would be read as part of the name.)
INCLUDE learn.inc

        PRINT_STR prompt

wait_key:
        MOV AH, 01h             ; is a key waiting?
        INT 16h
        JZ wait_key             ; no: ask again (a program could work here)

        MOV AH, 00h             ; take the key out of the buffer
        INT 16h
        CMP AL, KEY_ESC         ; Esc ends the program
        JE done
        INC key_count           ; a word variable in memory, counted directly
        CMP AL, 0               ; a key without a character?
        JE special_key
        CMP AL, 0E0h            ; the extra arrow keys give E0h
        JE special_key
        CMP AL, KEY_ENTER       ; Enter starts a new line
        JE enter_key
        PRINT_CHAR AL           ; echo the character
        JMP wait_key

enter_key:
        NEW_LINE
        JMP wait_key

special_key:
        PRINT_CHAR '['          ; show the scan code as [hh]
        MOV AL, AH
        CALL PRINT_HEX_BYTE
        PRINT_CHAR ']'
        JMP wait_key

done:
        NEW_LINE
        PRINT_STR counted       ; "Keys pressed: " and the number
        MOV AX, key_count
        CALL PRINT_DEC
        NEW_LINE
        EXIT_DOS 0

; The procedures PRINT_DEC and PRINT_HEX_BYTE, placed where the program
; never runs into them.
INCLUDE learnlib.inc

prompt    DB 'Type some keys, Esc to quit:', 0Dh, 0Ah, '$'
counted   DB 'Keys pressed: $'
key_count DW 0
