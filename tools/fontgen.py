#!/usr/bin/env python3
"""Generate kelvane's console bitmap font tables from X11 bitmap fonts.

Writes src/console/font8x16.cpp and src/console/font8x8.cpp.  Both tables
hold 256 glyphs in code page 437 order, 8 pixels wide, one byte per row with
bit 7 the leftmost pixel.

  8x16: Terminus (xfonts-terminus-dos, ter-u16n_ibm437.pcf.gz), already in
        code page 437 order, so glyphs are taken by their BDF ENCODING.
  8x8:  the public-domain 5x8 "fixed" font (xfonts-base, 5x8.pcf.gz), which
        is Unicode encoded.  Each code page 437 code is looked up by its
        Unicode character; the 5-column cell is placed at column 1 of the
        8-column cell (centred, one blank column left, two right), so its
        vertical centre stroke lands on column 3 like the 8x16 font's.
        Box-drawing and block glyphs (U+2500..U+259F) are instead widened to
        all 8 columns so that lines and boxes join up across cells.

Input files may be .bdf or .pcf/.pcf.gz; the latter are converted with
pcf2bdf (Debian package pcf2bdf).

Usage:  python3 tools/fontgen.py [--terminus FILE] [--fixed FILE] [--out-dir DIR]
"""

import argparse
import os
import subprocess
import sys

FONT_DIR = "/usr/share/fonts/X11/misc"
DEFAULT_TERMINUS = os.path.join(FONT_DIR, "ter-u16n_ibm437.pcf.gz")
DEFAULT_FIXED = os.path.join(FONT_DIR, "5x8.pcf.gz")

# Code page 437 codes 1..31 and 127 are graphic symbols on the console; the
# Python codec maps them to control characters, so they are listed here.
CP437_LOW = ("\u263A\u263B\u2665\u2666\u2663\u2660\u2022\u25D8\u25CB\u25D9"
             "\u2642\u2640\u266A\u266B\u263C\u25BA\u25C4\u2195\u203C\u00B6"
             "\u00A7\u25AC\u21A8\u2191\u2193\u2192\u2190\u221F\u2194\u25B2"
             "\u25BC")


def cp437_unicode(code):
    """Unicode code point shown for a code page 437 code, None for code 0."""
    if code == 0:
        return None
    if code < 32:
        return ord(CP437_LOW[code - 1])
    if code == 127:
        return 0x2302
    return ord(bytes([code]).decode("cp437"))


class Glyph:
    def __init__(self, encoding, bbx, rows):
        self.encoding = encoding
        self.width, self.height, self.xoff, self.yoff = bbx
        self.rows = rows  # one int per row, bit (width-1) = leftmost pixel

    def pixel(self, x, y):
        return (self.rows[y] >> (self.width - 1 - x)) & 1


class Font:
    def __init__(self, name, copyright, ascent, descent, glyphs):
        self.name = name
        self.copyright = copyright
        self.ascent = ascent
        self.descent = descent
        self.glyphs = glyphs  # encoding -> Glyph


def read_bdf_text(path):
    if path.endswith(".bdf"):
        with open(path, encoding="latin-1") as f:
            return f.read()
    result = subprocess.run(["pcf2bdf", path], check=True,
                            stdout=subprocess.PIPE)
    return result.stdout.decode("latin-1")


def parse_bdf(text):
    name = copyright = ""
    ascent = descent = None
    glyphs = {}
    lines = iter(text.splitlines())
    for line in lines:
        words = line.split()
        if not words:
            continue
        key = words[0]
        if key == "FONT":
            name = line[5:].strip()
        elif key == "COPYRIGHT":
            copyright = line[len(key):].strip().strip('"')
        elif key == "FONT_ASCENT":
            ascent = int(words[1])
        elif key == "FONT_DESCENT":
            descent = int(words[1])
        elif key == "STARTCHAR":
            encoding, bbx, rows = None, None, []
            for line in lines:
                words = line.split()
                if not words:
                    continue
                if words[0] == "ENCODING":
                    encoding = int(words[1])
                elif words[0] == "BBX":
                    bbx = tuple(int(w) for w in words[1:5])
                elif words[0] == "BITMAP":
                    for _ in range(bbx[1]):
                        row = next(lines).strip()
                        # BDF pads each row to whole bytes, msb first.
                        rows.append(int(row, 16) >> (len(row) * 4 - bbx[0]))
                elif words[0] == "ENDCHAR":
                    break
            if encoding is not None and encoding >= 0:
                glyphs[encoding] = Glyph(encoding, bbx, rows)
    if ascent is None or descent is None:
        sys.exit("font has no FONT_ASCENT/FONT_DESCENT: " + name)
    return Font(name, copyright, ascent, descent, glyphs)


def render(font, glyph, cell_height, x_origin):
    """Rasterise a glyph into a cell_height x 8 array of 0/1 pixels.

    The font's ascent rows sit above the baseline, so a glyph whose BBX
    says it spans yoff..yoff+height-1 above the baseline starts at row
    ascent - (yoff + height).  Columns are shifted by the BBX x offset plus
    x_origin.  Ink that would fall outside the cell is an error.
    """
    if font.ascent + font.descent != cell_height:
        sys.exit("%s: ascent+descent %d does not fill a %d-row cell"
                 % (font.name, font.ascent + font.descent, cell_height))
    cell = [[0] * 8 for _ in range(cell_height)]
    top = font.ascent - (glyph.yoff + glyph.height)
    for y in range(glyph.height):
        for x in range(glyph.width):
            if not glyph.pixel(x, y):
                continue
            cy, cx = top + y, x_origin + glyph.xoff + x
            if not (0 <= cy < cell_height and 0 <= cx < 8):
                sys.exit("%s: glyph %d has ink outside the cell"
                         % (font.name, glyph.encoding))
            cell[cy][cx] = 1
    return cell


def widen(cell, columns):
    """Rebuild each row so that cell column t shows source column columns[t]."""
    return [[row[c] for c in columns] for row in cell]


def cell_bytes(cell):
    out = []
    for row in cell:
        value = 0
        for bit in row:
            value = (value << 1) | bit
        out.append(value)
    return out


def build_8x16(font):
    table = []
    for code in range(256):
        # Code 0 is the font's "missing glyph" box; the console shows it blank.
        glyph = font.glyphs.get(code) if code != 0 else None
        if glyph is None:
            table.append([0] * 16)
        else:
            table.append(cell_bytes(render(font, glyph, 16, 0)))
    return table


FIXED_X_ORIGIN = 1
# Widening of 5-column box-drawing glyphs (placed at column 0) to 8 columns:
# edge columns repeat so that strokes reaching a side reach the cell edge and
# the centre stroke (source column 2) lands on column 3.
BOX_COLUMNS = [0, 0, 1, 2, 3, 4, 4, 4]
# Shades repeat their two-column pattern instead.
SHADE_COLUMNS = [1, 0, 1, 0, 1, 0, 1, 0]

# Glyphs of the 5x8 font that read wrongly in this program, drawn here instead
# (rows of the 8x8 cell, bit 7 = leftmost).  The font draws the full stop and
# the bullet operator as small plus signs, so a number such as 6.82621E+01
# read "6+82621E+01".  Both become the square dot of the colon's lower half,
# the full stop on the baseline (row 6), the bullet in the middle.
FIXED_OVERRIDES = {
    0x2E: [0x00, 0x00, 0x00, 0x00, 0x00, 0x30, 0x30, 0x00],
    0xF9: [0x00, 0x00, 0x00, 0x30, 0x30, 0x00, 0x00, 0x00],
}


def build_8x8(font):
    table = []
    for code in range(256):
        point = cp437_unicode(code)
        glyph = font.glyphs.get(point) if point is not None else None
        if code in FIXED_OVERRIDES:
            table.append(FIXED_OVERRIDES[code])
            continue
        if glyph is None:
            table.append([0] * 8)
            continue
        if 0x2591 <= point <= 0x2593:
            cell = widen(render(font, glyph, 8, 0), SHADE_COLUMNS)
        elif 0x2500 <= point <= 0x259F:
            cell = widen(render(font, glyph, 8, 0), BOX_COLUMNS)
        else:
            cell = render(font, glyph, 8, FIXED_X_ORIGIN)
        table.append(cell_bytes(cell))
    return table


def describe(code):
    point = cp437_unicode(code)
    text = "0x%02X" % code
    if point is not None:
        text += " U+%04X" % point
    # Printable ASCII only, and never a backslash (it would splice lines).
    if 33 <= code <= 126 and code != 0x5C:
        text += " '%s'" % chr(code)
    return text


def write_table(path, header, array_name, function_name, height, table):
    lines = ["// Generated by tools/fontgen.py -- do not edit by hand."]
    lines += ["// " + h if h else "//" for h in header]
    lines += [
        "",
        '#include "console/fonts.h"',
        "",
        "namespace kelvane {",
        "",
        "namespace {",
        "",
        "// 256 glyphs in code page 437 order, %d rows each, bit 7 = leftmost pixel."
        % height,
        "constexpr std::uint8_t %s[256 * %d] = {" % (array_name, height),
    ]
    for code, rows in enumerate(table):
        data = ",".join("0x%02X" % b for b in rows)
        lines.append("    %s,  // %s" % (data, describe(code)))
    lines += [
        "};",
        "",
        "}  // namespace",
        "",
        "const BitmapFont& %s() {" % function_name,
        "    static const BitmapFont font{8, %d, %s};" % (height, array_name),
        "    return font;",
        "}",
        "",
        "}  // namespace kelvane",
        "",
    ]
    with open(path, "w", encoding="ascii", newline="\n") as f:
        f.write("\n".join(lines))


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--terminus", default=DEFAULT_TERMINUS)
    parser.add_argument("--fixed", default=DEFAULT_FIXED)
    parser.add_argument("--out-dir",
                        default=os.path.join(here, "..", "src", "console"))
    args = parser.parse_args()

    terminus = parse_bdf(read_bdf_text(args.terminus))
    fixed = parse_bdf(read_bdf_text(args.fixed))

    write_table(
        os.path.join(args.out_dir, "font8x16.cpp"),
        [
            "Source: Terminus Font, Debian package xfonts-terminus-dos,",
            "file %s" % os.path.basename(args.terminus),
            "(%s)." % terminus.name,
            "%s, with Reserved Font Name \"Terminus Font\"." % terminus.copyright,
            "Licensed under the SIL Open Font License, Version 1.1;",
            "see fonts/OFL-1.1-terminus.txt and fonts/README.md.",
            "Glyphs are taken by their BDF ENCODING (code page 437); code 0 and",
            "codes the font lacks are blank.",
        ],
        "kGlyphs8x16", "font8x16", 16, build_8x16(terminus))

    write_table(
        os.path.join(args.out_dir, "font8x8.cpp"),
        [
            'Source: the "fixed" 5x8 font, Debian package xfonts-base,',
            "file %s" % os.path.basename(args.fixed),
            "(%s)." % fixed.name,
            'Public domain ("%s");' % fixed.copyright,
            "see fonts/5x8-public-domain.txt and fonts/README.md.",
            "Each code page 437 code is looked up by its Unicode character.  The",
            "5-column glyph cell sits at column %d of the 8-column cell, on the"
            % FIXED_X_ORIGIN,
            "font's baseline; box-drawing and block glyphs (U+2500..U+259F) are",
            "widened to all 8 columns so that lines join.  Missing codes are blank.",
            "The full stop and the bullet operator are drawn by the generator as",
            "square dots (the font has small plus signs there).",
        ],
        "kGlyphs8x8", "font8x8", 8, build_8x8(fixed))


if __name__ == "__main__":
    main()
