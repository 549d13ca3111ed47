; A label defined twice is found when the symbols are first collected, before
; any instruction is looked at.
#MAKE_COM#
ORG 100h
again:  NOP
again:  NOP
        JMP again
