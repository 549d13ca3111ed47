; A COMMENT block whose closing delimiter never comes.
#MAKE_COM#
ORG 100h
        NOP
COMMENT *
        this text is skipped
        and so is this
        RET
