#!/usr/bin/env python3
"""Writes the same 8086 program in this assembler's dialect and in NASM's.

Every instruction is one whose encoding both assemblers agree on, so the two images
must be byte-for-byte equal.  Labels, procedures, variables, EQU constants and macros
grow with the program, so that any cost per line that depends on their number shows.
Two shapes:
  plain  labels, register/memory/immediate instructions, local conditional jumps,
         forward JMPs, CALLs to procedures and data
  macro  EQU constants and macro calls (with LOCAL labels) in every block
  jumps  every block ends with a JMP to the next one and CALLs procedures placed after all
         blocks: a JMP is near while its target's offset is not yet known and short once it
         is, and each pass settles about 128 more of them, so the number of passes grows
         with the program (2 at 1 000 lines, 14 at 16 000)
"""
import argparse
import os

REGS = ["AX", "BX", "CX", "DX", "SI", "DI", "BP"]
PROC_EVERY = 20       # blocks per procedure
# JMPs reach this many blocks forward or back: far enough for the near form in every pass,
# so the number of passes does not grow with the program (a short JMP is near in pass 1,
# where every label is at 0, shrinks later and shifts every label after it: one more pass
# per hundred or so short JMPs).
JUMP_AHEAD = 4
MACRO_EVERY = 10      # blocks per macro definition (macro shape)


def plain_block(i, blocks):
    """One block of code, the same text in both dialects."""
    r = REGS[i % len(REGS)]
    v = f"V{(i * 7) % blocks}"
    b = f"B{(i * 11) % blocks}"
    return [
        f"L{i}:",
        f"    MOV {r}, [{v}]",
        f"    MOV BX, {(i * 37) % 32768}",
        f"    ADD {r}, [{v}]",
        f"    MOV [{v}], {r}",
        f"    SUB CX, [BX+SI+{i % 100 + 4}]",
        f"    MOV DX, [SI+{i % 120 + 8}]",
        f"    CMP BX, {1000 + i % 5000}",
        f"    JNZ L{i}A",
        "    INC SI",
        f"L{i}A: MOV AL, [{b}]",
        f"    AND [{v}], DX",
        f"    JMP L{min(i + JUMP_AHEAD, blocks)}",
        "    PUSH DI",
        f"L{i}B: CALL P{i // PROC_EVERY}",
        f"    JZ L{i}B",
        f"    JMP L{max(i - JUMP_AHEAD, 0)}",
    ]


def macro_block(i, blocks):
    """One block that reaches its instructions through EQU names and macro calls."""
    r = ["BX", "CX", "DX", "SI", "DI"][i % 5]
    v = f"V{(i * 7) % blocks}"
    m = i // MACRO_EVERY
    return [
        f"L{i}:",
        f"    MOV BX, Q{i} + 1000",
        f"    LOADADD{m} {r}, {v}, Q{(i * 13) % blocks}+300",
        f"    SKIPIF{m} Q{i}+2000",
        f"    MOV [{v}], BX",
        f"    CALL P{i // PROC_EVERY}",
    ]


def jumps_block(i, blocks):
    """One block that CALLs a procedure after all blocks and ends with a JMP to the next one."""
    r = REGS[i % len(REGS)]
    v = f"V{(i * 7) % blocks}"
    return [
        f"L{i}:",
        f"    MOV {r}, [{v}]",
        f"    ADD {r}, {200 + (i * 37) % 32000}",
        f"    SUB CX, [BX+SI+{i % 100 + 4}]",
        f"    CMP {r}, {1000 + i % 5000}",
        f"    JNZ L{i}A",
        "    INC SI",
        f"L{i}A: CALL P{i // PROC_EVERY}",
        f"    MOV [{v}], {r}",
        f"    JMP L{i + 1}",
    ]


def equs(blocks):
    return [f"Q{k} EQU {k * 7 % 20000 + 1}" for k in range(blocks)]


def macros_ours(blocks):
    lines = []
    for m in range(blocks // MACRO_EVERY + 1):
        lines += [f"LOADADD{m} MACRO R, V, N", "    MOV R, [V]", "    ADD R, N", "    MOV [V], R", "ENDM",
                  f"SKIPIF{m} MACRO N", "    LOCAL OVER", "    CMP BX, N", "    JNZ OVER", "    INC SI",
                  "OVER:", "ENDM"]
    return lines


def macros_nasm(blocks):
    lines = []
    for m in range(blocks // MACRO_EVERY + 1):
        lines += [f"%macro LOADADD{m} 3", "    mov %1, [%2]", "    add %1, %3", "    mov [%2], %1", "%endmacro",
                  f"%macro SKIPIF{m} 1", "    cmp bx, %1", "    jnz %%over", "    inc si", "%%over:", "%endmacro"]
    return lines


def procedure(p):
    return [f"P{p}:", f"    MOV AX, [V{p}]", f"    OR [V{p + 1}], AX", "    RET"]


def data(blocks):
    return [f"V{v} DW {v * 3}" for v in range(blocks + 1)] + [f"B{b} DB {b % 256}" for b in range(blocks)]


def program(blocks, shape):
    """Returns (ours, nasm) line lists."""
    ours = ["#MAKE_COM#", "ORG 100h"]
    nasm = ["org 100h"]
    block = jumps_block if shape == "jumps" else plain_block
    if shape == "macro":
        ours += equs(blocks) + macros_ours(blocks)
        nasm += equs(blocks) + macros_nasm(blocks)
        block = macro_block
    body = []
    for i in range(blocks):
        body += block(i, blocks)
        if shape != "jumps" and (i % PROC_EVERY == PROC_EVERY - 1 or i == blocks - 1):
            body += procedure(i // PROC_EVERY)
    body += [f"L{blocks}:"]
    if shape == "jumps":
        for p in range((blocks - 1) // PROC_EVERY + 1):
            body += procedure(p)
    body += data(blocks)
    return ours + body, nasm + body


def blocks_for(lines_wanted, shape):
    """The number of blocks whose program has about the wanted number of lines."""
    blocks = 1
    while len(program(blocks * 2, shape)[0]) <= lines_wanted:
        blocks *= 2
    step = blocks // 2
    while step:
        if len(program(blocks + step, shape)[0]) <= lines_wanted:
            blocks += step
        step //= 2
    return blocks


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("lines", type=int)
    ap.add_argument("out_dir")
    ap.add_argument("--shape", choices=["plain", "macro", "jumps"], default="plain")
    args = ap.parse_args()
    ours, nasm = program(blocks_for(args.lines, args.shape), args.shape)
    os.makedirs(args.out_dir, exist_ok=True)
    base = os.path.join(args.out_dir, f"{args.shape}{args.lines}")
    with open(base + ".asm", "w", newline="\r\n") as f:
        f.write("\n".join(ours) + "\n")
    with open(base + ".nasm", "w") as f:
        f.write("\n".join(nasm) + "\n")


if __name__ == "__main__":
    main()
