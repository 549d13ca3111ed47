#!/usr/bin/env python3
"""Assembles many random programs with two builds of tarnwick-asm and reports any difference.

Speed work must not change what the assembler does: the exit status, the status and error
texts, the listing and every byte of the image have to stay the same.  The programs mix
valid and invalid operands of every kind (registers, memory forms with and without size
prefixes and overrides, literals of each radix, expressions, undefined names, labels,
procedures, segment names), so the flags the operand tests share are exercised too.

Usage: differential.py REFERENCE_ASM CANDIDATE_ASM [--count N] [--seed S] [--lines L]
"""
import argparse
import os
import random
import re
import subprocess
import sys
import tempfile

R8 = ["AL", "CL", "DL", "BL", "AH", "CH", "DH", "BH"]
R16 = ["AX", "CX", "DX", "BX", "SP", "BP", "SI", "DI"]
SREG = ["ES", "CS", "SS", "DS"]
ALU = ["ADD", "ADC", "SUB", "SBB", "CMP", "AND", "OR", "XOR", "TEST"]
ONE = ["INC", "DEC", "NEG", "NOT", "MUL", "IMUL", "DIV", "IDIV"]
SHIFT = ["SHL", "SHR", "SAL", "SAR", "ROL", "ROR", "RCL", "RCR"]
JCC = ["JZ", "JNZ", "JC", "JNC", "JA", "JBE", "JL", "JGE", "JCXZ", "LOOP", "LOOPZ", "JE", "JNE"]
NOARG = ["NOP", "CLC", "STC", "CLD", "STD", "CLI", "STI", "CBW", "CWD", "MOVSB", "MOVSW", "LODSB",
         "STOSW", "REP MOVSB", "LAHF", "SAHF", "PUSHF", "POPF", "HLT", "XLATB", "AAA", "DAA"]
NUMBERS = ["0", "1", "7", "127", "128", "255", "256", "-1", "-128", "-129", "32767", "65535",
           "65536", "70000", "0FFh", "1234h", "0FFFFh", "10000h", "101b", "17o", "12d", "'A'",
           "'AB'", "\"x\"", "5*3", "(2+3)*4", "5/0", "100h-1", "2 SHL 3", "7 AND 3", "-5+2",
           "99999999999", "0AZh", "12q"]


class Program:
    def __init__(self, rnd, lines):
        self.rnd = rnd
        self.n = lines
        self.vars_w = [f"VAR{i}" for i in range(rnd.randint(1, 6))]
        self.vars_b = [f"BYT{i}" for i in range(rnd.randint(1, 6))]
        self.labels = [f"LBL{i}" for i in range(rnd.randint(1, 12))]
        self.procs = [f"PRC{i}" for i in range(rnd.randint(1, 3))]
        self.equs = [f"K{i}" for i in range(rnd.randint(0, 4))]

    def pick(self, seq):
        return self.rnd.choice(seq)

    def name(self):
        return self.pick(self.vars_w + self.vars_b + self.labels + self.procs + self.equs +
                         ["UNDEF", "undef1", "var0", "lbl0", "PRC9"])

    def immediate(self):
        r = self.rnd.random()
        if r < 0.55:
            return self.pick(NUMBERS)
        if r < 0.7:
            return "OFFSET " + self.pick(self.vars_w + self.vars_b + ["UNDEF"])
        if r < 0.85:
            return self.name()
        return f"{self.name()}{self.pick(['+', '-', '*'])}{self.pick(NUMBERS[:8])}"

    def memory(self):
        base = self.pick(["[BX]", "[SI]", "[DI]", "[BP]", "[BX+SI]", "[BX+DI]", "[BP+SI]",
                          "[BP+DI]", "[BX+SI+4]", "[SI+8]", "[DI-2]", "[BP+300]", "[BX+200h]",
                          "[BX][SI]", "[1234h]", "[SI+DI]", "[BX+BP]", "[AX]", "[BX+SI+K0]"])
        r = self.rnd.random()
        if r < 0.3:
            v = self.pick(self.vars_w + self.vars_b)
            text = self.pick([v, f"[{v}]", f"[{v}+2]", f"{v}[BX]", f"[{v}+SI]", f"{v}+1"])
        elif r < 0.4:
            text = self.pick(["[UNDEF]", "[" + self.pick(self.labels) + "]", "UNDEF[BX]"])
        else:
            text = base
        r = self.rnd.random()
        if r < 0.15:
            text = self.pick(["BYTE PTR ", "WORD PTR ", "b.", "w.", "byte ", "WORD "]) + text
        if self.rnd.random() < 0.1:
            text = self.pick(SREG) + ":" + text
        return text

    def operand(self):
        r = self.rnd.random()
        if r < 0.25:
            return self.pick(R16)
        if r < 0.4:
            return self.pick(R8)
        if r < 0.45:
            return self.pick(SREG)
        if r < 0.75:
            return self.memory()
        return self.immediate()

    def target(self):
        r = self.rnd.random()
        if r < 0.8:
            return self.pick(self.labels + self.procs)
        return self.pick(["$+2", "$", "UNDEF", "[BX]", "BX", self.pick(self.vars_w), "SHORT " +
                          self.pick(self.labels), "FAR PTR " + self.pick(self.procs), "1234h:5678h"])

    def instruction(self):
        r = self.rnd.random()
        if r < 0.25:
            return f"MOV {self.operand()}, {self.operand()}"
        if r < 0.45:
            return f"{self.pick(ALU)} {self.operand()}, {self.operand()}"
        if r < 0.52:
            return f"{self.pick(ONE)} {self.operand()}"
        if r < 0.57:
            return f"{self.pick(SHIFT)} {self.operand()}, {self.pick(['1', 'CL', '2', 'AL'])}"
        if r < 0.67:
            return f"{self.pick(JCC + ['JMP', 'CALL'])} {self.target()}"
        if r < 0.72:
            return f"{self.pick(['PUSH', 'POP'])} {self.operand()}"
        if r < 0.77:
            return f"{self.pick(['LEA', 'LDS', 'LES', 'XCHG'])} {self.operand()}, {self.operand()}"
        if r < 0.8:
            return self.pick(["IN AL, 60h", "IN AX, DX", "OUT DX, AL", "OUT 70h, AX", "INT 21h",
                              "INT 3", "RET", "RET 4", "RETF", "IRET", "INT " + self.immediate()])
        if r < 0.86:
            return self.pick(NOARG)
        if r < 0.9:
            return self.pick(["DB " + self.immediate(), "DW " + self.immediate(),
                              "DB 'hello', 0Dh, 0Ah, '$'", "DW 3 DUP(1234h)", "DB 2 DUP(?)"])
        if r < 0.93:
            return self.rnd.choice(["mov ax,bx", "Mov Al , 5 ; comment", "\tADD\tAX,\t1",
                                    "MOV AX,", "MOV , AX", "ADD", "MOV AX BX", "MOV [BX],5",
                                    "MOV AX,[BX+", "JMP", "XYZ AX", "MOV AX,BX,CX", "LEA AX,5"])
        return f"MOV {self.pick(R16 + R8)}, {self.immediate()}"

    def text(self):
        rnd = self.rnd
        head = rnd.choice(["#MAKE_COM#\nORG 100h", "#MAKE_COM#\nORG 100h", "#MAKE_BIN#",
                           "ORG 100h", "#MAKE_EXE#\nCODE SEGMENT\nASSUME CS:CODE, DS:CODE"])
        out = [head]
        out += [f"{k} EQU {rnd.choice(NUMBERS[:12] + ['AX', '[BX+2]', 'VAR0'])}" for k in self.equs]
        body = []
        for _ in range(self.n):
            body.append("    " + self.instruction())
        # Each label is defined once, at a random place; some stay undefined on purpose.
        for lab in self.labels:
            if rnd.random() < 0.9:
                body.insert(rnd.randint(0, len(body)), f"{lab}:")
        out += body
        out.append("    RET")
        for p in self.procs:
            if rnd.random() < 0.9:
                out += [f"{p} PROC", "    " + self.instruction(), "    RET", f"{p} ENDP"]
        out += [f"{v} DW {rnd.choice(NUMBERS[:10])}" for v in self.vars_w]
        out += [f"{v} DB {rnd.choice(NUMBERS[:6])}" for v in self.vars_b]
        if "CODE SEGMENT" in head:
            out += ["CODE ENDS", "END"]
        return "\n".join(out) + "\n"


TIME = re.compile(rb"Time spent: [0-9.]+ seconds")


def run(asm, src, out, listing):
    for f in (out, listing):
        if os.path.exists(f):
            os.remove(f)
    p = subprocess.run([asm, "-y", "-t", "com", "-o", out, "-l", listing, src],
                       capture_output=True, timeout=60)
    image = open(out, "rb").read() if os.path.exists(out) else None
    lst = open(listing, "rb").read() if os.path.exists(listing) else None
    return p.returncode, TIME.sub(b"", p.stdout), p.stderr, image, lst


ERROR_LINE = re.compile(rb":([0-9]+): error:")


def without_error_lines(asm, src, work):
    """The program with every line the reference refuses taken out, so that images get compared."""
    for _ in range(80):
        code, _, err, _, _ = run(asm, src, os.path.join(work, "e.out"), os.path.join(work, "e.lst"))
        bad = {int(n) for n in ERROR_LINE.findall(err)}
        if code == 0 or not bad:
            return
        lines = open(src).read().split("\n")
        with open(src, "w") as f:
            f.write("\n".join(l for i, l in enumerate(lines, 1) if i not in bad or not l.startswith("    ")))


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("reference")
    ap.add_argument("candidate")
    ap.add_argument("--count", type=int, default=500)
    ap.add_argument("--seed", type=int, default=1)
    ap.add_argument("--lines", type=int, default=60)
    a = ap.parse_args()
    work = tempfile.mkdtemp()
    differ = 0
    for k in range(a.count):
        rnd = random.Random(a.seed * 1000003 + k)
        src = os.path.join(work, "p.asm")
        with open(src, "w") as f:
            f.write(Program(rnd, rnd.randint(1, a.lines)).text())
        if k % 2:
            without_error_lines(a.reference, src, work)
        ref = run(a.reference, src, os.path.join(work, "r.out"), os.path.join(work, "r.lst"))
        new = run(a.candidate, src, os.path.join(work, "c.out"), os.path.join(work, "c.lst"))
        if ref != new:
            differ += 1
            keep = os.path.join(work, f"differs{k}.asm")
            os.rename(src, keep)
            what = [n for n, x, y in zip(["exit", "stdout", "stderr", "image", "listing"], ref, new) if x != y]
            print(f"program {k} differs in {', '.join(what)}: {keep}")
            if differ >= 10:
                break
    print(f"{a.count if differ < 10 else k + 1} programs, {differ} differ")
    sys.exit(1 if differ else 0)


if __name__ == "__main__":
    main()
