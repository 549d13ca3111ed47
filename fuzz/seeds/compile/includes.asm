INCLUDE "missing.inc"
INCLUDE /dev/null
 MOV AX, 1
