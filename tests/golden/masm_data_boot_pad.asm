; A boot sector: the message printed through the BIOS, the sector padded to 510 bytes
; with a DUP whose count comes from the location counter, then the signature.
#MAKE_BOOT#
        ORG 7C00h
start:  XOR AX, AX
        MOV DS, AX
        MOV SI, OFFSET message
        MOV AH, 0Eh
print:  LODSB
        OR AL, AL
        JZ done
        INT 10h
        JMP print
done:   CLI
        HLT
message DB 'Boot sector of ', '0' + (510 / 100), '0' + (510 / 10 MOD 10), '0' + (510 MOD 10)
        DB ' bytes and a signature', 13, 10, 0
        DB 510-($-start) DUP(0)
        DW 0AA55h
