; "$" targets whose rest is not a constant expression: the bare "$" cannot be
; evaluated, and "$" plus a name is not a valid jump parameter.
#MAKE_COM#
ORG 100h
        JZ $
        JMP $
        JMP $+later
later:  RET
