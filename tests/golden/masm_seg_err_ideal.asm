; TASM's IDEAL mode is refused with one message; what follows is not read.
IDEAL
MODEL SMALL
DATASEG
msg DB "ideal", 0
CODESEG
PROC main
    mov ax, @data
ENDP main
END main
