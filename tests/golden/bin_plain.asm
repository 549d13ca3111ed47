; A BIN image with no load information of its own: the load file gets the defaults.
#MAKE_BIN#
        MOV AX, CS
        MOV DS, AX
        JMP $-2
        DB 1, 2, 3
