; Port input and output through an immediate port and through DX.
#MAKE_COM#
ORG 100h
        IN AL, 60h
        IN AX, 40h
        IN AL, DX
        IN AX, DX
        OUT 20h, AL
        OUT 0FFh, AX
        OUT DX, AL
        OUT DX, AX
        RET
