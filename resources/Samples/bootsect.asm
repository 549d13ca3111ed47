; bootsect.asm - a boot sector: the first 512 bytes the BIOS loads and runs.
;
; When a PC starts, the BIOS reads the first sector of the boot disk to
; 0000:7C00h and jumps there, with DL = the drive number. Only if the last
; two bytes of the sector are 55h, AAh does the BIOS take it for bootable.
; There is no DOS yet: everything is done through the BIOS interrupts.
;
; This one prints a message with the BIOS teletype function, waits for a key
; and asks the BIOS to start again from the beginning (INT 19h).

#MAKE_BOOT#
ORG 7C00h                       ; the offset where the BIOS puts us

        CLI                     ; no interrupts while the stack moves
        XOR AX, AX              ; segment 0 for data and stack
        MOV DS, AX
        MOV SS, AX
        MOV SP, 7C00h           ; the stack grows down from below our code
        STI
        CLD

        MOV SI, OFFSET message
        CALL print_text
        MOV AH, 00h             ; wait for a key
        INT 16h
        MOV SI, OFFSET bye_text
        CALL print_text
        INT 19h                 ; load the boot sector again
stop:
        HLT                     ; should INT 19h return, stay here
        JMP stop

; Prints the zero-ended text at DS:SI through INT 10h, AH = 0Eh (teletype:
; one character in AL, the cursor moves on, CR and LF work as expected).
print_text PROC NEAR
        MOV AH, 0Eh
        MOV BX, 0007h           ; page 0, grey (used in graphics modes)
next_char:
        LODSB
        CMP AL, 0
        JE printed
        INT 10h
        JMP next_char
printed:
        RET
print_text ENDP

message  DB 'Booted from my own sector!', 0Dh, 0Ah
         DB 'Press a key to restart.', 0Dh, 0Ah, 0
bye_text DB 'Restarting...', 0Dh, 0Ah, 0

; Fill the sector up to byte 510, then the boot signature. The count is the
; free room left by the bytes above (the status window shows the size): when
; you change the program, change it so that the sector stays 512 bytes long.
         DB 392 DUP(0)
         DW 0AA55h              ; stored as 55h, AAh
