; A raw BIN image with its load information: segment, offset and registers.
#MAKE_BIN#
#LOAD_SEGMENT=1234#
#LOAD_OFFSET=0100#
#CS=1234#
#IP=0100#
#DS=2000#
#ES=2000#
#SS=3000#
#SP=FFFE#
#AX=BEEF#
#BL=7F#
#SI=0010#
#DI=0020#
#BP=0030#
ORG 100h
        MOV SI, OFFSET stars
        LODSB
        HLT
stars   DB '***', 0
