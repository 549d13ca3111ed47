; int10_13.asm - 256 colours in VGA mode 13h.
;
; INT 10h, AH = 00h, AL = 13h switches the screen to 320 x 200 pixels with
; 256 colours. The picture is plain memory at segment A000h: one byte per
; pixel, row after row, so the pixel at column x, row y is the byte at offset
; y * 320 + x, and its value is the colour number.
;
; The program draws all 256 colours as a grid of 16 x 16 boxes, each box 20
; pixels wide and 12 pixels high (16 * 20 = 320, 16 * 12 = 192), then a band
; of stripes in the last 8 rows, waits for a key and returns to text mode.

#MAKE_COM#
ORG 100h

; VIDEO_VGA, READ_KEY and EXIT_DOS come from the include library.
INCLUDE learn.inc

BOX_WIDTH  EQU 20
BOX_HEIGHT EQU 12

        MOV AX, 0013h           ; set video mode 13h
        INT 10h

        MOV AX, VIDEO_VGA       ; ES:DI will point at the pixel to write
        MOV ES, AX
        MOV DI, 0               ; the top left corner
        CLD                     ; STOSB moves DI forwards

        MOV BL, 0               ; BL = colour of the first box in this row
        MOV DH, 16              ; DH counts the rows of boxes
box_row:
        MOV DL, BOX_HEIGHT      ; DL counts the pixel lines of one box row
pixel_line:
        MOV AL, BL              ; start each line with the row's first colour
        MOV BH, 16              ; BH counts the boxes along the line
one_box:
        MOV CX, BOX_WIDTH
        REP STOSB               ; write AL to ES:[DI] CX times
        INC AL                  ; the next box has the next colour
        DEC BH
        JNZ one_box
        DEC DL
        JNZ pixel_line
        ADD BL, 16              ; the next row of boxes: 16 colours further
        DEC DH
        JNZ box_row

; The last 8 rows: stripes that cycle through the colours, one per column.
        MOV DX, 8               ; 8 lines, DI already points at row 192
stripe_line:
        MOV CX, 320
        MOV AL, 0
stripe_pixel:
        STOSB                   ; colour = column number (mod 256)
        INC AL
        LOOP stripe_pixel
        DEC DX
        JNZ stripe_line

        READ_KEY                ; look at it until a key is pressed

        MOV AX, 0003h           ; back to the 80 x 25 text mode
        INT 10h
        EXIT_DOS 0
