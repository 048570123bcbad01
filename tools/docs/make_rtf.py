#!/usr/bin/env python3
"""Builds the program's documents (data/docs) from their UTF-8 sources (tools/docs/src).

The program ships its descriptions as RTF in Windows-1251, the way the office's word processor
saves them, and the user's guide help.txt as Windows-1251 text. Writing RTF by hand is error-prone,
so the sources are kept in a small plain markup and turned into RTF here:

    # Title                 centred title
    ## Heading              section heading
    ### Subheading          bold run-in heading
    * item                  bulleted item (continuation lines are indented by two blanks)
    1) item                 numbered item (the number is kept as written)
    %cols 3000 2500 ...     cell widths in twips for the table that follows
    | a | b | c |           table row; the first row of a table is its header
    > text                  note (italic, indented)
    = formula               formula line (centred)
    blank line              ends a paragraph; other lines are joined

Inline: **bold**, //italic//, ^^superscript^^, __subscript__.
Characters outside Windows-1251 are written as \\uN with a "?" substitute.

Usage: make_rtf.py [SRC_DIR] [OUT_DIR]    (defaults: tools/docs/src and data/docs)
"""
import os
import re
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))

TEXT_WIDTH = 9638  # twips: A4 with 2 cm margins

HEADER = (
    "{\\rtf1\\ansi\\ansicpg1251\\deff0\\deflang1049"
    "{\\fonttbl{\\f0\\fswiss\\fcharset204 Arial;}{\\f1\\froman\\fcharset204 Times New Roman;}}\n"
    "{\\colortbl ;\\red0\\green0\\blue0;\\red0\\green51\\blue102;\\red128\\green0\\blue0;"
    "\\red214\\green224\\blue238;}\n"
    "{\\*\\generator Zarnik make_rtf;}\\viewkind4\\uc1\\paperw11906\\paperh16838"
    "\\margl1134\\margr1134\\margt1134\\margb1134\n"
)


def escape(text):
    out = []
    for ch in text:
        if ch in "\\{}":
            out.append("\\" + ch)
        elif ord(ch) < 128:
            out.append(ch)
        else:
            try:
                b = ch.encode("cp1251")
                out.append("\\'%02x" % b[0])
            except UnicodeEncodeError:
                code = ord(ch)
                if code > 0xFFFF:
                    out.append("?")
                    continue
                if code > 32767:
                    code -= 65536
                out.append("\\u%d?" % code)
    return "".join(out)


INLINE = re.compile(r"(\*\*.+?\*\*|//.+?//|\^\^.+?\^\^|__.+?__)")


def inline(text):
    parts = []
    for piece in INLINE.split(text):
        if not piece:
            continue
        if piece.startswith("**"):
            parts.append("{\\b " + escape(piece[2:-2]) + "}")
        elif piece.startswith("//"):
            parts.append("{\\i " + escape(piece[2:-2]) + "}")
        elif piece.startswith("^^"):
            parts.append("{\\super " + escape(piece[2:-2]) + "}")
        elif piece.startswith("__"):
            parts.append("{\\sub " + escape(piece[2:-2]) + "}")
        else:
            parts.append(escape(piece))
    return "".join(parts)


def table(rows, widths):
    cols = max(len(r) for r in rows)
    if not widths or len(widths) != cols:
        widths = [TEXT_WIDTH // cols] * cols
    out = []
    for i, row in enumerate(rows):
        row = row + [""] * (cols - len(row))
        line = ["\\trowd\\trgaph70\\trleft0"]
        edge = 0
        for w in widths:
            edge += w
            border = "\\clbrdrt\\brdrs\\brdrw10\\clbrdrl\\brdrs\\brdrw10\\clbrdrb\\brdrs\\brdrw10\\clbrdrr\\brdrs\\brdrw10"
            shade = "\\clcbpat4" if i == 0 else ""
            line.append("%s%s\\cellx%d" % (border, shade, edge))
        out.append("".join(line) + "\n")
        cells = []
        for cell in row:
            fmt = "\\pard\\intbl\\ql\\f0\\fs20 "
            if i == 0:
                fmt = "\\pard\\intbl\\qc\\f0\\fs20\\b "
            cells.append(fmt + inline(cell.strip()) + "\\b0\\cell")
        out.append("".join(cells) + "\\row\n")
    out.append("\\pard\\sa120\\par\n")
    return "".join(out)


def convert(source):
    lines = source.splitlines()
    out = [HEADER]
    para = []
    rows = []
    widths = []

    def flush_para():
        if para:
            text = " ".join(s.strip() for s in para)
            out.append("\\pard\\qj\\fi567\\sa120\\sl276\\slmult1\\f0\\fs22 " + inline(text) + "\\par\n")
            para.clear()

    def flush_table():
        nonlocal widths
        if rows:
            out.append(table(rows, widths))
            rows.clear()
            widths = []

    item = None  # (kind, marker, [lines])

    def flush_item():
        nonlocal item
        if item:
            kind, marker, body = item
            text = " ".join(s.strip() for s in body)
            if kind == "bullet":
                out.append("\\pard\\li851\\fi-284\\sa60\\f0\\fs22 \\'95\\tab " + inline(text) + "\\par\n")
            else:
                out.append("\\pard\\li851\\fi-397\\sa60\\f0\\fs22 " + escape(marker) + "\\tab " +
                           inline(text) + "\\par\n")
            item = None

    def flush_all():
        flush_para()
        flush_item()
        flush_table()

    for raw in lines:
        line = raw.rstrip()
        if not line.strip():
            flush_all()
            continue
        if item and raw.startswith("  ") and not raw.lstrip().startswith(("* ", "|")):
            item[2].append(line)
            continue
        if line.startswith("|"):
            flush_para()
            flush_item()
            rows.append([c for c in line.strip().strip("|").split("|")])
            continue
        if line.startswith("%cols"):
            flush_all()
            widths = [int(w) for w in line.split()[1:]]
            continue
        if line.startswith("### "):
            flush_all()
            out.append("\\pard\\sb120\\sa60\\keepn\\f0\\fs22\\b " + inline(line[4:]) + "\\b0\\par\n")
            continue
        if line.startswith("## "):
            flush_all()
            out.append("\\pard\\sb240\\sa120\\keepn\\f0\\fs26\\b\\cf2 " + inline(line[3:]) +
                       "\\cf0\\b0\\par\n")
            continue
        if line.startswith("# "):
            flush_all()
            out.append("\\pard\\qc\\sb120\\sa240\\f0\\fs32\\b\\cf2 " + inline(line[2:]) + "\\cf0\\b0\\par\n")
            continue
        if line.startswith("* "):
            flush_all()
            item = ("bullet", "", [line[2:]])
            continue
        m = re.match(r"^(\d+\))\s+(.*)$", line)
        if m:
            flush_all()
            item = ("number", m.group(1), [m.group(2)])
            continue
        if line.startswith("> "):
            flush_all()
            out.append("\\pard\\li567\\ri567\\sb60\\sa120\\f0\\fs20\\i\\cf3 " + inline(line[2:]) +
                       "\\cf0\\i0\\par\n")
            continue
        if line.startswith("= "):
            flush_all()
            out.append("\\pard\\qc\\sb60\\sa120\\f1\\fs24\\i " + inline(line[2:]) + "\\i0\\f0\\par\n")
            continue
        flush_item()
        flush_table()
        para.append(line)
    flush_all()
    out.append("}\n")
    return "".join(out)


def main():
    src = sys.argv[1] if len(sys.argv) > 1 else os.path.join(HERE, "src")
    dst = sys.argv[2] if len(sys.argv) > 2 else os.path.join(ROOT, "data", "docs")
    os.makedirs(dst, exist_ok=True)
    for name in sorted(os.listdir(src)):
        path = os.path.join(src, name)
        with open(path, encoding="utf-8") as f:
            text = f.read()
        base, ext = os.path.splitext(name)
        if ext == ".md":
            with open(os.path.join(dst, base + ".rtf"), "w", encoding="ascii", newline="\r\n") as f:
                f.write(convert(text))
        elif ext == ".txt":
            # The user's guide is plain Windows-1251 text with Windows line ends.
            with open(os.path.join(dst, name), "w", encoding="cp1251", newline="\r\n") as f:
                f.write(text)


if __name__ == "__main__":
    main()
