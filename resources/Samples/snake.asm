; snake.asm - the snake game in the 80 x 25 text screen.
;
; Steer with the arrow keys or W A S D, eat the stars, do not hit the wall or
; yourself. Esc quits. The score is the number of stars eaten.
;
; How it works:
; - The text screen is memory at segment B800h: two bytes per cell, first the
;   character, then its colour (the attribute). Cell (row, col) is at offset
;   (row * 80 + col) * 2. The program writes there directly and also reads it
;   back to see what the head is about to hit.
; - The snake is a list of cell offsets kept in a ring buffer: new heads are
;   written at head_at, the tail is taken from tail_at; both wrap around.
; - The speed comes from the BIOS timer: INT 1Ah, AH = 00h gives in CX:DX the
;   number of ticks since midnight, 18.2 per second. The snake moves once
;   every STEP_TICKS ticks.
; - INT 16h AH = 01h tells whether a key is waiting without waiting for one,
;   so the game runs on while no key is pressed.

#MAKE_COM#
ORG 100h

INCLUDE learn.inc

COLUMNS     EQU 80
ROW_BYTES   EQU 160             ; 80 cells of two bytes
STEP_TICKS  EQU 2               ; ticks per move: smaller is faster
WALL        EQU 09B1h           ; character B1h (a shaded block), light blue
BODY        EQU 0A6Fh           ; 'o' in light green
HEAD        EQU 0E40h           ; '@' in yellow
FOOD        EQU 0C2Ah           ; '*' in light red
EMPTY       EQU 0720h           ; a blank, grey on black
TITLE_COLOR EQU 70h             ; black on grey for the top line

        CLEAR_SCREEN            ; text mode 3, empty screen
        MOV AH, 01h             ; hide the blinking cursor: a cursor shape
        MOV CX, 2000h           ; with bit 5 of CH set is not shown
        INT 10h

        MOV AX, VIDEO_TEXT      ; ES stays on the screen for the whole game
        MOV ES, AX
        CLD

        MOV AH, 00h             ; seed the random numbers with the clock
        INT 1Ah
        MOV seed, DX

        CALL draw_field
        CALL start_snake
        CALL show_score

game_loop:
        CALL wait_step
        CALL read_direction     ; may change direction; CF = 1 for Esc
        JNC move                ; a conditional jump reaches only 127 bytes
        JMP quit                ; forwards, so JMP goes the long way
move:
        MOV BX, head_at         ; DI = the cell in front of the head
        MOV DI, ring[BX]
        ADD DI, direction
        MOV AX, ES:[DI]         ; what is there?
        CMP AX, FOOD
        JE eat
        CMP AX, EMPTY
        JNE crash               ; a wall or the snake itself

        MOV BX, tail_at         ; an ordinary move: the tail cell empties
        MOV SI, ring[BX]
        MOV WORD PTR ES:[SI], EMPTY
        ADD BX, 2
        AND BX, RING_MASK
        MOV tail_at, BX
        JMP new_head

eat:                            ; eating: the tail stays, the snake grows
        INC score
        CALL show_score
        CALL place_food

new_head:
        MOV BX, head_at
        MOV SI, ring[BX]        ; the old head becomes body
        MOV WORD PTR ES:[SI], BODY
        ADD BX, 2
        AND BX, RING_MASK
        MOV head_at, BX
        MOV ring[BX], DI
        MOV WORD PTR ES:[DI], HEAD
        JMP game_loop

crash:
        MOV SI, OFFSET over_text
        MOV DI, (12 * COLUMNS + 28) * 2
        CALL write_text
        READ_KEY                ; wait, so the player sees what happened
        CLEAR_SCREEN
        PRINT_TEXT 'Game over. '
        JMP report

quit:
        CLEAR_SCREEN            ; setting the mode also shows the cursor again
report:
        PRINT_TEXT 'Score: '
        PRINT_NUM score
        NEW_LINE
        EXIT_DOS 0

; ---------------------------------------------------------------------------
; Waits until STEP_TICKS timer ticks have passed since the last move.
wait_step PROC NEAR
wait_tick:
        MOV AH, 00h
        INT 1Ah                 ; DX = low word of the tick count
        MOV AX, DX
        SUB AX, last_tick       ; ticks since the last move (wraps correctly)
        CMP AX, STEP_TICKS
        JB wait_tick
        MOV last_tick, DX
        RET
wait_step ENDP

; Takes at most one key. Arrows or W A S D set the new direction, unless it
; would turn the snake straight back into itself. Returns CF = 1 for Esc.
read_direction PROC NEAR
        MOV AH, 01h
        INT 16h
        JZ no_key               ; ZF = 1: no key waiting
        MOV AH, 00h
        INT 16h
        CMP AL, KEY_ESC
        JE esc_key
        MOV BX, -ROW_BYTES      ; BX = the step the key asks for
        CMP AH, 48h             ; arrow up (scan code)
        JE turn
        MOV BX, ROW_BYTES
        CMP AH, 50h             ; arrow down
        JE turn
        MOV BX, -2
        CMP AH, 4Bh             ; arrow left
        JE turn
        MOV BX, 2
        CMP AH, 4Dh             ; arrow right
        JE turn
        OR AL, 20h              ; letters: 'W' becomes 'w', and so on
        MOV BX, -ROW_BYTES
        CMP AL, 'w'
        JE turn
        MOV BX, ROW_BYTES
        CMP AL, 's'
        JE turn
        MOV BX, -2
        CMP AL, 'a'
        JE turn
        MOV BX, 2
        CMP AL, 'd'
        JE turn
        JMP no_key              ; any other key is ignored
turn:
        MOV AX, BX
        ADD AX, direction       ; straight back: the two steps add up to 0
        JZ no_key
        MOV direction, BX
no_key:
        CLC
        RET
esc_key:
        STC
        RET
read_direction ENDP

; Draws the top line and the wall around rows 1 to 24.
draw_field PROC NEAR
        MOV DI, 0               ; the top line: grey bar with the title
        MOV CX, COLUMNS
        MOV AX, TITLE_COLOR * 256 + ' '
        REP STOSW               ; STOSW writes AX to ES:[DI], DI = DI + 2
        MOV SI, OFFSET title_text
        MOV DI, 2
        CALL write_text

        MOV DI, ROW_BYTES       ; row 1: wall all along
        MOV CX, COLUMNS
        MOV AX, WALL
        REP STOSW
        MOV DX, 22              ; rows 2 to 23: wall, blanks, wall
side_row:
        MOV AX, WALL
        STOSW
        MOV CX, COLUMNS - 2
        MOV AX, EMPTY
        REP STOSW
        MOV AX, WALL
        STOSW
        DEC DX
        JNZ side_row
        MOV CX, COLUMNS         ; row 24: wall again
        MOV AX, WALL
        REP STOSW
        RET
draw_field ENDP

; Three cells in the middle of row 12 heading right, and the first star
; straight ahead so a new player meets it soon.
start_snake PROC NEAR
        MOV BX, 0
        MOV DI, (12 * COLUMNS + 38) * 2
        MOV CX, 3
lay_cell:
        MOV ring[BX], DI
        MOV WORD PTR ES:[DI], BODY
        ADD BX, 2
        ADD DI, 2
        LOOP lay_cell
        SUB BX, 2
        SUB DI, 2
        MOV head_at, BX         ; the last cell laid is the head
        MOV WORD PTR ES:[DI], HEAD
        MOV tail_at, 0
        MOV direction, 2        ; two bytes to the right
        MOV WORD PTR ES:[(12 * COLUMNS + 45) * 2], FOOD
        RET
start_snake ENDP

; Puts a star on a random empty cell of rows 2..23, columns 1..78.
place_food PROC NEAR
        PUSH AX
        PUSH BX
        PUSH DX
        PUSH DI
try_cell:
        CALL random
        XOR DX, DX
        MOV BX, 22
        DIV BX                  ; DX = 0..21
        ADD DX, 2
        MOV AX, ROW_BYTES
        MUL DX                  ; AX = row * 160 (DX becomes 0)
        MOV DI, AX
        CALL random
        XOR DX, DX
        MOV BX, 78
        DIV BX                  ; DX = 0..77
        INC DX
        SHL DX, 1               ; two bytes per cell
        ADD DI, DX
        CMP WORD PTR ES:[DI], EMPTY
        JNE try_cell            ; taken: try another cell
        MOV WORD PTR ES:[DI], FOOD
        POP DI
        POP DX
        POP BX
        POP AX
        RET
place_food ENDP

; AX = the next pseudo-random number: seed = seed * 25173 + 13849. The low
; bits of such numbers repeat quickly, so the high byte is taken as well.
random PROC NEAR
        PUSH DX
        MOV AX, 25173
        MUL seed
        ADD AX, 13849
        MOV seed, AX
        XCHG AH, AL
        POP DX
        RET
random ENDP

; Writes the score, right-aligned in five cells, at the end of the top line.
show_score PROC NEAR
        PUSH AX
        PUSH BX
        PUSH CX
        PUSH DX
        PUSH DI
        MOV AX, score
        MOV BX, 10
        MOV CX, 5
        MOV DI, (COLUMNS - 2) * 2       ; the last digit's cell
score_digit:
        XOR DX, DX
        DIV BX
        ADD DL, '0'
        MOV DH, TITLE_COLOR
        MOV ES:[DI], DX
        SUB DI, 2
        TEST AX, AX
        LOOPNZ score_digit      ; until five digits or no digits are left
        POP DI
        POP DX
        POP CX
        POP BX
        POP AX
        RET
show_score ENDP

; Writes the zero-ended text at DS:SI to the screen at ES:DI, keeping the
; colours that are there.
write_text PROC NEAR
        PUSH AX
        PUSH SI
        PUSH DI
next_char:
        LODSB
        CMP AL, 0
        JE text_done
        MOV ES:[DI], AL
        ADD DI, 2
        JMP next_char
text_done:
        POP DI
        POP SI
        POP AX
        RET
write_text ENDP

INCLUDE learnlib.inc

title_text DB 'SNAKE   arrows or W A S D steer, Esc quits              Score:', 0
over_text  DB ' GAME OVER - press a key ', 0
score      DW 0
direction  DW 2
last_tick  DW 0
seed       DW 0
head_at    DW 0                 ; byte index of the head in ring
tail_at    DW 0                 ; byte index of the tail in ring
; The ring holds 256 cells (512 bytes); AND with 511 wraps a byte index to
; its start. A snake of more than 256 cells would overwrite its own tail.
RING_MASK  EQU 511
ring       DW 256 DUP(0)
