; Data the passes refuse, each with its message: a negative DUP count, a DUP past the end
; of the segment, a count naming nothing, a dword string of five characters, a dword
; literal past 32 bits, bytes that do not fit (once for a DUP group, not per copy), a far
; pointer in a COM.
#MAKE_COM#
ORG 100h
        RET
minus   DB -1 DUP(0)
big     DW 40000 DUP(0)
unknown DB nowhere DUP(1)
toolong DD 'ABCDE'
over    DD 100000000h
bytes   DB 300, 2 DUP(256)
fine    DD 0FFFFFFFFh
farptr  DD fine                     ; a COM has no relocations for its segment word
