; Lesson 9 - a boot sector
;
; When a PC starts, the BIOS reads the first 512 bytes of the boot disk to
; address 0000:7C00h and jumps there. The sector counts as bootable only when
; its last two bytes are 55h, AAh. No DOS has been loaded at that moment:
; INT 21h does not exist, only the BIOS services do (INT 10h for the screen,
; INT 16h for the keyboard).
; This sector sets up its segments and stack, prints a message with the BIOS
; teletype service, counts the keys pressed until Esc, and then stops.

#MAKE_BOOT#
ORG 7C00h                       ; the offset the BIOS loads us to

        CLI                     ; no interrupts while SS:SP are not yet valid
        XOR AX, AX
        MOV DS, AX              ; our data is addressed from segment 0
        MOV ES, AX
        MOV SS, AX
        MOV SP, 7C00h           ; the stack grows down, below the sector
        STI

        MOV SI, OFFSET greeting
        CALL print
        MOV CL, '0'             ; keys counted, as a digit
key_loop:
        MOV AH, 00h             ; BIOS: wait for a key
        INT 16h
        CMP AL, 1Bh             ; Esc ends the loop
        JE finished
        INC CL
        MOV AL, '.'             ; one dot per key
        MOV AH, 0Eh
        INT 10h
        JMP key_loop
finished:
        MOV SI, OFFSET count_text
        CALL print
        MOV AL, CL              ; the count (up to 9 keys)
        MOV AH, 0Eh
        INT 10h
stop:
        CLI                     ; no interrupt may wake the processor now,
        HLT                     ; so HLT stops it for good
        JMP stop                ; (only a non-maskable interrupt gets here)

; Prints the text at DS:SI up to a zero byte with INT 10h, AH=0Eh.
print PROC NEAR
        MOV AH, 0Eh
        MOV BX, 0007h           ; page 0, grey
print_next:
        LODSB
        CMP AL, 0
        JE print_done
        INT 10h
        JMP print_next
print_done:
        RET
print ENDP

greeting   DB 'Hello from the boot sector!', 0Dh, 0Ah, 0
count_text DB 0Dh, 0Ah, 'Keys: ', 0

; The sector is 512 bytes: the program and its texts, zeros up to byte 510,
; then the signature. When the code above changes, change the count so that
; the signature stays at the end (the status window shows the size).
        DB 401 DUP(0)
        DW 0AA55h               ; stored low byte first: 55h, AAh
