; An included file that includes another: both are found beside this source,
; and an error inside an included file is shown at this file's INCLUDE line.
#MAKE_COM#
ORG 100h
INCLUDE golden_outer.inc
        MOV AX, outer_value + inner_value
        RET
