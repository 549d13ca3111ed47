TITLE Directives that build nothing
SUBTTL and variables named like them
PAGE 60, 132
.XLIST
.LIST
        DOSSEG
        .8086
        .8087
        .386
        P286N
        PUBLIC start, title
        INCLUDELIB utility
%OUT Assembling the directives program
        ORG 100h
start:  MOV DX, OFFSET title
        MOV AH, 9
        INT 21h
        MOV AX, page
        MOV subttl, AL
        RET
title   DB 'Title and page are variables here$'
page    DW 1234h
subttl  DB 0
