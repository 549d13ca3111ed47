; A macro that never ends: the error is found after the last line, so it
; belongs to no line of the source.
#MAKE_COM#
ORG 100h
        NOP
show    MACRO x
        MOV AL, x
        RET
