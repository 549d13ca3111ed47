; Data definitions with values that do not fit and a string where a word goes;
; the last line uses a variable that is not defined, which stops the assembly.
#MAKE_COM#
ORG 100h
        RET
big     DB 256
bigger  DW 10000h
text    DW 'abc'
odd     DB 'unterminated
fine    DB 1
        MOV AX, missing_var
