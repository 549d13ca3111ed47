#!/usr/bin/env python3
"""Writes the reference pages of resources/Help from resources/Help/reference/instructions.ref.

Run it after editing the .ref file and commit both: the IDE and the tests read the .ref file,
the browser reads the pages.  The format is described at the top of the .ref file.
With --check it writes nothing and fails when a page differs from what it would write.
"""
import html
import pathlib
import re
import sys

HELP = pathlib.Path(__file__).resolve().parent.parent / "resources" / "Help"
FLAG_ORDER = "ODITSZAPC"
FLAG_WORDS = {"*": "changed", "0": "cleared", "1": "set", "?": "undefined"}
FLAG_CLASSES = {"*": "chg", "0": "clr", "1": "set", "?": "und"}


def anchor(name):
    """The id of a name: upper case, letters, digits and underscores only (#MAKE_COM# -> MAKE_COM)."""
    return re.sub(r"[^A-Z0-9_]", "", name.upper())


def parse(path):
    pages, entry = [], None
    for number, line in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
        if not line.strip() or line.startswith("#"):
            continue
        if line.startswith("@page "):
            file, title, intro = (part.strip() for part in line[6:].split("|", 2))
            pages.append({"file": file, "title": title, "intro": intro, "entries": [], "topics": []})
        elif line.startswith("@topics "):
            pages[-1]["topics"] = [t.strip() for t in line[8:].split("|")]
        elif line.startswith("== "):
            entry = {"names": line[3:].split(), "form": [], "text": [], "example": [], "line": number}
            pages[-1]["entries"].append(entry)
        else:
            key, _, value = line.partition(":")
            value = value.strip()
            if key in ("form", "text", "example"):
                entry[key].append(value)
            elif key in ("summary", "flags", "bytes", "accepted", "topic"):
                entry[key] = value
            else:
                sys.exit(f"{path}:{number}: unknown line: {line}")
    return pages


def flags_html(flags):
    if not flags or flags == "-":
        return '<p class="flags">Flags: none changed.</p>'
    states = {token[0]: token[1] for token in flags.split()}
    cells = "".join(f"<th>{f}</th>" for f in FLAG_ORDER)
    marks = "".join(
        f'<td class="{FLAG_CLASSES[states[f]]}" title="{FLAG_WORDS[states[f]]}">{html.escape(states[f])}</td>'
        if f in states else '<td title="unchanged">&ndash;</td>'
        for f in FLAG_ORDER)
    return f'<table class="flags"><tr>{cells}</tr><tr>{marks}</tr></table>'


def form_row(form):
    text, _, size = form.partition("|")
    size = size.strip()
    size_cell = f"<td>{html.escape(size).replace('-', '&ndash;')}</td>" if size else "<td></td>"
    return f"<tr><td><code>{html.escape(text.strip())}</code></td>{size_cell}</tr>"


def entry_html(e, is_instruction):
    names = e["names"]
    out = [f'<section class="entry" id="{anchor(names[0])}">']
    out += [f'<a id="{anchor(n)}"></a>' for n in names[1:]]
    out.append(f"<h2>{' '.join(html.escape(n) for n in names)}</h2>")
    out.append(f'<p class="summary">{html.escape(e.get("summary", ""))}</p>')
    if e.get("accepted") == "no":
        out.append('<p class="refused">Not accepted by this assembler.</p>')
    if is_instruction and e.get("accepted") != "no":
        out.append(flags_html(e.get("flags")))
    if e["form"]:
        head = "<tr><th>Form</th><th>Bytes</th></tr>" if is_instruction else "<tr><th>Form</th><th></th></tr>"
        out.append(f'<table class="forms">{head}{"".join(form_row(f) for f in e["form"])}</table>')
    out += [f"<p>{t}</p>" for t in e["text"]]
    if e["example"]:
        code = html.escape("\n".join(e["example"]))
        out.append(f'<pre class="example">{code}</pre>')
        if e.get("bytes"):
            out.append(f'<p class="bytes">Assembles to: <code>{e["bytes"]}</code></p>')
    out.append('<p class="top"><a href="#top">Back to the list</a></p></section>')
    return "\n".join(out)


def name_links(entries):
    return " ".join(f'<a href="#{anchor(n)}">{html.escape(n)}</a>' for e in entries for n in e["names"])


def index_html(page):
    """The names as links, grouped by topic when the page has topics."""
    if not page["topics"]:
        return f'<p class="names">{name_links(page["entries"])}</p>'
    for e in page["entries"]:
        if e.get("topic") not in page["topics"]:
            sys.exit(f'entry {e["names"][0]} (line {e["line"]}): topic "{e.get("topic")}" is not in @topics')
    rows = "".join(
        f'<tr><th>{html.escape(t)}</th><td class="names">'
        f'{name_links([e for e in page["entries"] if e["topic"] == t])}</td></tr>'
        for t in page["topics"])
    return f'<table class="topics">{rows}</table>'


def page_html(page, others):
    is_instruction = page["file"] == "instructions.html"
    links = index_html(page)
    see = " &middot; ".join(f'<a href="{p["file"]}">{html.escape(p["title"])}</a>' for p in others)
    legend = ""
    if is_instruction:
        legend = ('<p class="legend">Flags: <b>*</b> changed by the result, <b>0</b> cleared, '
                  '<b>1</b> set, <b>?</b> undefined, &ndash; unchanged. Sizes written 2&ndash;4 grow by '
                  'the displacement of the memory operand: <code>[BX]</code> none, <code>[BX+5]</code> '
                  'one byte, <code>[BX+300]</code> or a variable two. reg, reg8 and reg16 stand for '
                  'registers, mem for a memory operand, imm for a number, sreg for a segment register.</p>')
    body = "\n".join(entry_html(e, is_instruction) for e in page["entries"])
    return f"""<!DOCTYPE html>
<html lang="en">
<head><meta charset="utf-8"><meta name="viewport" content="width=device-width, initial-scale=1">
<title>{html.escape(page["title"])} - Tarnwick IDE</title><link rel="stylesheet" href="style.css"></head>
<body>
<!-- Written by tools/make_reference.py from reference/instructions.ref: edit that file instead. -->
<nav id="top"><a href="index.html">Contents</a> &middot; {see} &middot; <a href="services.html">DOS and BIOS services</a> &middot; <a href="lessons.html">Lessons</a></nav>
<h1>{html.escape(page["title"])}</h1>
<p>{page["intro"]}</p>
{legend}
{links}
{body}
</body>
</html>
"""


def main():
    """Writes the pages; with --check, only reports the pages that differ from what it would write."""
    check = sys.argv[1:] == ["--check"]
    pages = parse(HELP / "reference" / "instructions.ref")
    stale = []
    for page in pages:
        others = [p for p in pages if p is not page]
        path, text = HELP / page["file"], page_html(page, others)
        if not check:
            path.write_text(text, encoding="utf-8")
        elif not path.exists() or path.read_text(encoding="utf-8") != text:
            stale.append(page["file"])
    if stale:
        sys.exit("not up to date (run tools/make_reference.py): " + " ".join(stale))


if __name__ == "__main__":
    main()
