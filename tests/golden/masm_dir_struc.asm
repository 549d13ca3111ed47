; Structures: fields, variables with <...> values, DUP, nested structures, field references.
        ORG 100h
        JMP start
point   STRUC
  x     DW ?
  y     DW 0
point   ENDS
rect    STRUCT
  tl    point <>
  br    point <10, 20>
  color DB 7
  label1 DB 'rect'
rect    ENDS
origin  point <>
p1      point <3, 4>
pts     point 3 DUP(<1, 2>)
frame   rect <<1, 1>, , 4, 'box'>
        point <5, 6>
        EVEN
corner  LABEL WORD
        DW 99
start:
        MOV AX, p1.x
        MOV BX, p1.y
        MOV p1.x, 100
        MOV SI, OFFSET pts
        MOV AX, [SI].y
        ADD SI, TYPE point
        MOV AX, [SI+point.y]
        MOV CX, LENGTHOF pts
        MOV DX, SIZEOF pts
        MOV AL, frame.color
        MOV BX, frame.br.y
        MOV frame.tl.x, 5
        LEA DI, frame.label1
        MOV BX, 2
        MOV AX, pts[BX].x
        MOV AX, (point PTR [DI]).y
        MOV AX, ES:[DI].x
        MOV CX, rect.br
        MOV DX, SIZE rect
        RET
