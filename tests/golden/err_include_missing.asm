; An INCLUDE of a file that does not exist stops before anything is assembled.
#MAKE_COM#
ORG 100h
INCLUDE golden_lib.inc
INCLUDE no_such_file.inc
        NOP
        RET
