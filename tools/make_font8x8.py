#!/usr/bin/env python3
"""Writes source/emulator/font8x8.cpp: the 256 glyphs (code page 437) of the 8x8 font the
emulated BIOS draws text with in mode 13h and hands out through INT 10h AX=1130h.

The glyphs come from the Linux console fonts of Debian's console-setup-linux package
(public domain, VGA8 fonts with a Unicode table): each code page 437 character takes the
glyph that the first of those fonts holding its Unicode character gives it.

    tools/make_font8x8.py [FONT.psf.gz ...]
"""
import gzip
import pathlib
import re
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent
# Drawn here: characters none of the fonts holds, and those whose glyph there does not match.
DRAWN = {
    0x25BA: [0x80, 0xE0, 0xF8, 0xFE, 0xF8, 0xE0, 0x80, 0x00],  # right-pointing pointer
    0x25C4: [0x02, 0x0E, 0x3E, 0xFE, 0x3E, 0x0E, 0x02, 0x00],  # left-pointing pointer
    0x25B2: [0x00, 0x18, 0x3C, 0x7E, 0xFF, 0xFF, 0x00, 0x00],  # up-pointing triangle
    0x25BC: [0x00, 0xFF, 0xFF, 0x7E, 0x3C, 0x18, 0x00, 0x00],  # down-pointing triangle
    0x20A7: [0xE0, 0x90, 0x90, 0xE4, 0x8E, 0x84, 0x85, 0x82],  # peseta sign
    0x2310: [0x00, 0x00, 0x00, 0x7E, 0x60, 0x60, 0x00, 0x00],  # reversed not sign
    0x03B1: [0x00, 0x00, 0x76, 0xD8, 0xD8, 0xD8, 0x76, 0x00],  # alpha
    0x0393: [0xFE, 0xC6, 0xC0, 0xC0, 0xC0, 0xC0, 0xC0, 0x00],  # capital gamma
    0x03C0: [0x00, 0xFE, 0x6C, 0x6C, 0x6C, 0x6C, 0x6C, 0x00],  # pi
    0x03A3: [0xFE, 0xC6, 0x60, 0x30, 0x60, 0xC6, 0xFE, 0x00],  # capital sigma
    0x03C3: [0x00, 0x00, 0x7E, 0xD8, 0xD8, 0xD8, 0x70, 0x00],  # sigma
    0x00B5: [0x00, 0x66, 0x66, 0x66, 0x66, 0x7C, 0x60, 0xC0],  # micro sign
    0x03C4: [0x00, 0x76, 0xDC, 0x18, 0x18, 0x18, 0x18, 0x00],  # tau
    0x03A6: [0x7E, 0x18, 0x3C, 0x66, 0x66, 0x3C, 0x18, 0x7E],  # capital phi
    0x0398: [0x38, 0x6C, 0xC6, 0xFE, 0xC6, 0x6C, 0x38, 0x00],  # capital theta
    0x03A9: [0x38, 0x6C, 0xC6, 0xC6, 0x6C, 0x6C, 0xEE, 0x00],  # capital omega
    0x03B4: [0x1E, 0x30, 0x18, 0x7C, 0xCC, 0xCC, 0x78, 0x00],  # delta
    0x221E: [0x00, 0x00, 0x6C, 0x92, 0x92, 0x6C, 0x00, 0x00],  # infinity
    0x03C6: [0x06, 0x0C, 0x7E, 0xDB, 0xDB, 0x7E, 0x60, 0xC0],  # phi
    0x03B5: [0x38, 0x60, 0xC0, 0xF8, 0xC0, 0x60, 0x38, 0x00],  # epsilon
    0x2229: [0x00, 0x3C, 0x66, 0x66, 0x66, 0x66, 0x66, 0x00],  # intersection
    0x2261: [0x00, 0x7E, 0x00, 0x7E, 0x00, 0x7E, 0x00, 0x00],  # identical to
}
DEFAULT_FONTS = ["/usr/share/consolefonts/Uni2-VGA8.psf.gz", "/usr/share/consolefonts/Uni1-VGA8.psf.gz",
                 "/usr/share/consolefonts/Lat15-VGA8.psf.gz"]


def cp437_table():
    """Unicode of each code page 437 byte, read from the emulator's own table."""
    text = (ROOT / "source/emulator/cp437.cpp").read_text()
    controls = [int(v, 16) for v in re.findall(r"0x([0-9A-F]{4})", text.split("kUpper")[0])]
    upper = [int(v, 16) for v in re.findall(r"0x([0-9A-F]{4})", text.split("kUpper")[1].split("}")[0])]
    table = controls[:32] + list(range(0x20, 0x7F)) + [0x2302] + upper
    assert len(table) == 256
    return table


def psf_glyphs(path):
    """{unicode: 8 bytes} of an 8-pixel-high PSF1 or PSF2 font with a Unicode table."""
    data = gzip.open(path).read()
    glyphs = {}
    if data[:2] == b"\x36\x04":
        mode, height = data[2], data[3]
        count = 512 if mode & 1 else 256
        bitmaps = [data[4 + i * height:4 + (i + 1) * height] for i in range(count)]
        table = data[4 + count * height:]
        # Per glyph: its single characters, then sequences (each after FFFEh), ended by FFFFh.
        index, at, in_sequence = 0, 0, False
        while at + 1 < len(table) and index < count:
            code = table[at] | table[at + 1] << 8
            at += 2
            if code == 0xFFFF:
                index, in_sequence = index + 1, False
            elif code == 0xFFFE:
                in_sequence = True
            elif not in_sequence:
                glyphs.setdefault(code, bitmaps[index])
    else:
        raise SystemExit(f"{path}: only PSF1 fonts are read")
    assert all(len(g) == 8 for g in glyphs.values()), path
    return glyphs


def main():
    fonts = [psf_glyphs(p) for p in (sys.argv[1:] or DEFAULT_FONTS)]
    rows = []
    for byte, code in enumerate(cp437_table()):
        if byte == 0:
            glyph = bytes(8)
        else:
            glyph = bytes(DRAWN[code]) if code in DRAWN else next((f[code] for f in fonts if code in f), None)
            if glyph is None:
                raise SystemExit(f"no glyph for {byte:02X}h (U+{code:04X})")
        rows.append(", ".join(f"0x{b:02X}" for b in glyph))
    body = "\n".join(f"    {r},  // {i:02X}h" for i, r in enumerate(rows))
    out = ROOT / "source/emulator/font8x8.cpp"
    out.write_text(
        "// Written by tools/make_font8x8.py from the public-domain VGA8 console fonts: do not edit.\n"
        '#include "emulator/font8x8.h"\n\n'
        "const std::array<uint8_t, 256 * 8> kFont8x8 = {\n" + body + "\n};\n")
    print(f"wrote {out}")


if __name__ == "__main__":
    main()
