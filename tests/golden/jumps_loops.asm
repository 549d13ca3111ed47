; Conditional jumps forwards and backwards, every condition mnemonic, loops,
; JCXZ, JMP short and near, and "$" targets.
#MAKE_COM#
ORG 100h
top:    JO top
        JNO top
        JB top
        JC top
        JNAE top
        JAE next
        JNB next
        JNC next
        JE next
        JZ next
        JNE next
        JNZ next
        JBE next
        JNA next
        JA next
        JNBE next
        JS next
        JNS next
        JP next
        JPE next
        JNP next
        JPO next
        JL next
        JNGE next
        JGE next
        JNL next
        JLE next
        JNG next
        JG next
        JNLE next
next:   LOOP next
        LOOPE top
        LOOPZ top
        LOOPNE next
        LOOPNZ next
        JCXZ next
        JMP top
        JMP far_away
        JZ $+0
        JMP $-2
        DB 200 DUP(90h)
far_away:
        JMP top
done:   RET
