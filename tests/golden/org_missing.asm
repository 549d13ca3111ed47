; A COM program without ORG 100h: the ORG question is answered No on the
; command line, so nothing is built.
#MAKE_COM#
        MOV AX, 4C00h
        INT 21h
