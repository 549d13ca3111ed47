; An error inside an included file is shown at the INCLUDE line that brought it in.
#MAKE_COM#
ORG 100h
        NOP
INCLUDE golden_broken.inc
        RET
