; Output-type directives that disagree, and one that names no output type.
#MAKE_COM#
ORG 100h
#MAKE_BIN#
#make_com#
#MAKE_ELF#
        RET
