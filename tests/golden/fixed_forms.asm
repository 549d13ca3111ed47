; Instructions with no operands or a fixed form: flags, conversions, decimal
; adjusts, processor control.
#MAKE_COM#
ORG 100h
        CLC
        STC
        CMC
        CLD
        STD
        CLI
        STI
        NOP
        CBW
        CWD
        AAA
        AAS
        DAA
        DAS
        AAM
        AAD
        PUSHA
        POPA
        HLT
        RET
