; DB and DW with numbers in every base, characters, strings, unset values,
; negative numbers, expressions and label offsets.
#MAKE_COM#
ORG 100h
        RET
decimal DB 0, 1, 127, 128, 255
hexes   DB 0Ah, 0FFh, 7Fh, 10h
binary  DB 1010b, 11110000b
octal   DB 17o, 377o
chars   DB 'A', "b", 'it''s'
mixed   DB 'ab', 0, "cd", 13, 10, '$'
negs    DB -1, -128
unset   DB ?, ?
words   DW 0, 1, 0FFFFh, 1234h, -1, -32768
wchars  DW 'AB', 'c'
exprs   DW 2 + 3 * 4, (2 + 3) * 4, 100h / 2, 7 - 9
offsets DW decimal, words, offsets
bytes2  DB 1 + 1, 10 - 1
