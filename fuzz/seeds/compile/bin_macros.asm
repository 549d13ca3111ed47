#MAKE_BIN#
#LOAD_SEGMENT=1234#
#LOAD_OFFSET=0000#
#CS=1234#
#IP=0000#
#AX=FFFF#
; comment
COMMENT * one line *
COMMENT %
 inside
% after
count EQU 10
name EQU <MOV AX, BX>
show MACRO p1, p2
 LOCAL l1
l1: MOV p1, p2
 LOOP l1
ENDM
 show AX, count
 name
 REP MOVSB
 LOCK XCHG AX, [BX+DI+3]
 SHL AX, CL
 OUT 80h, AL
 IN AL, DX
 JNZ $+2
 CALL FAR PTR 1234h:5678h
 DB 'a', "text", 255, -1, 10b, 17o, 0FFh
END
