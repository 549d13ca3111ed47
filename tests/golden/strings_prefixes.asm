; String instructions with the repeat prefixes, and the other prefixes.
#MAKE_COM#
ORG 100h
        CLD
        REP MOVSB
        REP MOVSW
        REPE CMPSB
        REPZ CMPSW
        REPNE SCASB
        REPNZ SCASW
        LODSB
        LODSW
        STOSB
        REP STOSW
        MOVSB
        CMPSW
        STD
        RET
flag    DW 0
