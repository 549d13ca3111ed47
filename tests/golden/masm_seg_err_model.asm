; Memory models without a 16-bit DOS layout are refused.
.MODEL FLAT, STDCALL
.CODE
start:
        RET
END start
