; DUP in its forms: numbers, strings, unset bytes, nested, words.
#MAKE_COM#
ORG 100h
        JMP code
bytes   DB 4 DUP(0AAh)
text    DB 2 DUP('ab'), '$'
blank   DB 3 DUP(?)
nested  DB 2 DUP(1, 2 DUP(3))
words   DW 3 DUP(1234h)
mixed   DB 1, 2 DUP(9), 2
code:   MOV SI, OFFSET words
        RET
