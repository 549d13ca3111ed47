; INCLUDE brings in an EQU, a macro and a procedure from the golden folder.
#MAKE_COM#
ORG 100h
        JMP main
INCLUDE golden_lib.inc
main:   MOV DL, 'G'
        CALL put_char
        exit_dos 1
crlf    DB newline, '$'
