; Directive errors the passes find.
        ORG 100h
bad     LABEL STRANGE
        ALIGN 3
        ALIGN 0
value = missing + 1
        MOV AX, value
        RET
