#!/usr/bin/env python3
"""Generates src/foundation/PinyinInitialsTable.cpp, the table PINYIN_INITIALS:
the upper-case initial of the Mandarin reading of every character from U+4E00
to U+9FA5 (20902 letters), which the common helpers use for pinyin initials.

Source: the Unihan database of Debian's unicode-data package (kMandarin gives
the reading). Run once by hand; the build needs neither the package nor Python:

    apt-get install -y unicode-data
    python3 tools/gen_pinyin_initials.py \
        --unihan /usr/share/unicode \
        --output src/foundation/PinyinInitialsTable.cpp

Rules:
- the initial of the character's first kMandarin reading; without kMandarin,
  the first reading of kHanyuPinyin, kXHC1983, kTGHZ2013 or kHanyuPinlu;
- the first forty letters are the ones the client has always shipped
  (PRODUCT_PREFIX); two of them follow older readings than kMandarin's;
- the few characters with no Mandarin reading at all in Unihan take the letter
  of the Mandarin counterpart of their Cantonese reading (NO_MANDARIN_READING);
  the script stops if Unihan gains or loses such characters, so that a newer
  database is looked at rather than silently absorbed.
"""

import argparse
import bz2
import io
import os
import sys
import unicodedata
import zipfile

FIRST = 0x4E00
LAST = 0x9FA5
COUNT = LAST - FIRST + 1
LETTERS_PER_LINE = 64

# The beginning of the table as the client has always shipped it. Unihan's
# kMandarin differs at U+4E02 (kao; the table keeps its older reading yu) and
# U+4E06 (han; the table has M).
PRODUCT_PREFIX = "YDYQSXMWZSSXJBYMGCCZQPSSQBYCDSCDQLDYLYBS"
PRODUCT_PREFIX_DIFFERENCES = {0x4E02, 0x4E06}

# Japanese-made characters (mostly units of measure) with no Mandarin reading
# in Unihan: code point -> (kCantonese, the Mandarin syllable used).
NO_MANDARIN_READING = {
    0x5159: ("sap6", "shi"),    # decagram
    0x5161: ("baak3", "bai"),   # hectogram
    0x55E7: ("gaa1", "jia"),    # gallon
    0x685B: ("lung6", "long"),  # reel
    0x70EA: ("gwaan1", "guan"),
    0x74E7: ("sap6", "shi"),    # decagram
    0x74F0: ("fan1", "fen"),    # decigram
    0x74F1: ("hou4", "hao"),    # milligram
    0x74FC: ("lei5", "li"),
    0x7505: ("lei4", "li"),     # centigram
}

FALLBACK_FIELDS = ("kHanyuPinyin", "kXHC1983", "kTGHZ2013", "kHanyuPinlu")
ALLOWED_LETTERS = set("ABCDEFGHJKLMNOPQRSTWXYZ")


def open_readings(path):
    """Unihan_Readings.txt from a folder (plain or .bz2), a file, or Unihan.zip."""
    if os.path.isdir(path):
        for name in ("Unihan_Readings.txt", "Unihan_Readings.txt.bz2", "Unihan.zip"):
            candidate = os.path.join(path, name)
            if os.path.exists(candidate):
                return open_readings(candidate)
        sys.exit("no Unihan_Readings.txt(.bz2) or Unihan.zip in " + path)
    if path.endswith(".zip"):
        archive = zipfile.ZipFile(path)
        return io.TextIOWrapper(archive.open("Unihan_Readings.txt"), encoding="utf-8")
    if path.endswith(".bz2"):
        return bz2.open(path, "rt", encoding="utf-8")
    return open(path, encoding="utf-8")


def first_reading(field, value):
    """The first reading of a field value, whatever the field's own layout."""
    word = value.split()[0]
    if field in ("kHanyuPinyin", "kXHC1983", "kTGHZ2013"):
        word = word.split(":", 1)[1].split(",")[0]
    elif field == "kHanyuPinlu":
        word = word.split("(", 1)[0]
    return word


def initial(reading):
    letter = unicodedata.normalize("NFD", reading)[0].upper()
    if letter not in ALLOWED_LETTERS:
        sys.exit("unexpected initial %r of reading %r" % (letter, reading))
    return letter


def read_unihan(path):
    fields = {}
    version = "unknown"
    with open_readings(path) as stream:
        for line in stream:
            if line.startswith("# Unicode version:"):
                version = line.split(":", 1)[1].strip()
            if not line.startswith("U+"):
                continue
            code, field, value = line.rstrip("\n").split("\t", 2)
            point = int(code[2:], 16)
            if FIRST <= point <= LAST:
                fields.setdefault(point, {})[field] = value
    return fields, version


def letter_for(point, fields):
    entry = fields.get(point, {})
    if "kMandarin" in entry:
        return initial(entry["kMandarin"].split()[0])
    for field in FALLBACK_FIELDS:
        if field in entry:
            return initial(first_reading(field, entry[field]))
    if point not in NO_MANDARIN_READING:
        sys.exit("U+%04X has no Mandarin reading and no entry in NO_MANDARIN_READING" % point)
    cantonese, mandarin = NO_MANDARIN_READING[point]
    if entry.get("kCantonese", "").split()[:1] != [cantonese]:
        sys.exit("U+%04X: kCantonese is no longer %s; review NO_MANDARIN_READING" % (point, cantonese))
    return initial(mandarin)


def build_table(fields):
    letters = [letter_for(point, fields) for point in range(FIRST, LAST + 1)]
    unused = [p for p in NO_MANDARIN_READING if "kMandarin" in fields.get(p, {})
              or any(f in fields.get(p, {}) for f in FALLBACK_FIELDS)]
    if unused:
        sys.exit("Unihan now reads %s; drop them from NO_MANDARIN_READING"
                 % ", ".join("U+%04X" % p for p in unused))
    differences = {FIRST + i for i, letter in enumerate(PRODUCT_PREFIX) if letters[i] != letter}
    if differences != PRODUCT_PREFIX_DIFFERENCES:
        sys.exit("the product prefix differs from Unihan at %s; review PRODUCT_PREFIX"
                 % ", ".join("U+%04X" % p for p in sorted(differences)))
    letters[:len(PRODUCT_PREFIX)] = PRODUCT_PREFIX
    assert len(letters) == COUNT
    return "".join(letters)


def render(table, version, source_name):
    lines = [
        "// Generated by tools/gen_pinyin_initials.py from %s" % source_name,
        "// (Unicode %s, Debian package unicode-data); do not edit by hand, run" % version,
        "//     python3 tools/gen_pinyin_initials.py --unihan /usr/share/unicode"
        " --output src/foundation/PinyinInitialsTable.cpp",
        "// Each letter is the initial of the character's first kMandarin reading; the",
        "// script's comments give the few exceptions.",
        "",
        '#include "CommonFunTables.h"',
        "",
        "namespace {",
        "",
        "// %d letters per line, the first of each line's code point in its comment." % LETTERS_PER_LINE,
        "const char kPinyinInitials[] =",
    ]
    for start in range(0, len(table), LETTERS_PER_LINE):
        lines.append('    "%s" // U+%04X' % (table[start:start + LETTERS_PER_LINE], FIRST + start))
    lines[-1] = lines[-1].replace('" //', '"; //', 1)
    lines += [
        "",
        "static_assert(sizeof(kPinyinInitials) - 1 == PINYIN_INITIALS_COUNT,",
        '              "one letter for every character from U+4E00 to U+9FA5");',
        "",
        "} // namespace",
        "",
        "const CLazyText PINYIN_INITIALS([] {",
        "    return QString::fromLatin1(kPinyinInitials, PINYIN_INITIALS_COUNT);",
        "});",
        "",
    ]
    return "\n".join(lines)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--unihan", default="/usr/share/unicode",
                        help="folder with Unihan_Readings.txt(.bz2) or Unihan.zip, or the file itself")
    parser.add_argument("--output", required=True, help="the .cpp file to write")
    args = parser.parse_args()
    fields, version = read_unihan(args.unihan)
    table = build_table(fields)
    with open(args.output, "w", encoding="ascii", newline="\n") as out:
        out.write(render(table, version, "Unihan_Readings.txt"))


if __name__ == "__main__":
    main()
