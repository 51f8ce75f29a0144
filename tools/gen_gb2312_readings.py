#!/usr/bin/env python3
"""Generates src/common/CChCharacterToPPReadings.inc, the per-character readings
of CChCharacterToPP: the exception table (GB2312 second-level characters, which
are ordered by radical and so cannot be resolved by runs of codes) and the
supplement (characters that neither the runs nor the exception table cover).

Source: the Unihan database of Debian's unicode-data package (kGB0 gives the
GB2312 zone-position code, kMandarin the reading). Run once by hand; the build
needs neither the package nor Python:

    apt-get install -y unicode-data
    python3 tools/gen_gb2312_readings.py \
        --unihan /usr/share/unicode \
        --ranges src/common/CChCharacterToPPRanges.inc \
        --output src/common/CChCharacterToPPReadings.inc
"""

import argparse
import bz2
import io
import os
import re
import sys
import unicodedata
import zipfile

SECOND_LEVEL_FIRST = 5601
SECOND_LEVEL_LAST = 8794
EXPECTED_RANGES = 393
EXPECTED_EXCEPTIONS = 2826
EXPECTED_SUPPLEMENT = 188

# Syllables only the exception table uses, beside the vocabulary of the runs.
EXTRA_SYLLABLES = {"CEN", "COU", "DIA", "GA", "M", "N", "NOU", "L\u00fc", "N\u01d6"}

# How toneless readings with u-umlaut are written: lü and nü keep the letter
# (as the stored pinyin always had it), lüe and nüe use the runs' LUE and NUE.
UMLAUT_SPELLING = {"L\u00dc": "L\u00fc", "N\u00dc": "N\u01d6", "L\u00dcE": "LUE", "N\u00dcE": "NUE"}

# Readings the exception table has always given where Unihan prefers another
# reading, or where Unihan's readings lie outside the vocabulary. 2294 (二) is
# the table's first entry even though the runs would give the same syllable.
PINNED = {
    2294: "ER",
    5601: "CHU",
    5603: "WU",
    5604: "GAI",
    5832: "XI",  # 诶: Unihan only knows ei, which the vocabulary lacks; xī is its literary reading
    6246: "GA",
    6328: "M",
    6437: "N",
    6439: "DIA",
    6515: "CEN",
    6744: "L\u00fc",
    7308: "COU",
    7704: "N\u01d6",
    8181: "NOU",
}

# Second-level codes the exception table has never held (radical components
# and most characters read with an initial l). They stay out of it so that it
# answers exactly as it always has; the supplement gives them their readings.
NOT_IN_EXCEPTIONS = {int(code) for code in """
5602 5613 5615 5628 5636 5646 5654 5661 5673 5676 5691 5719 5721 5772 5779 5790 5791 5802
5805 5819 5864 5866 5910 5940 5941 5962 5986 6008 6014 6019 6034 6082 6116 6125 6177 6181
6185 6192 6228 6235 6238 6248 6323 6331 6375 6405 6406 6412 6447 6477 6480 6516 6532 6533
6560 6566 6574 6575 6591 6626 6627 6628 6664 6674 6706 6707 6714 6722 6745 6747 6760 6763
6778 6783 6821 6864 6877 6882 6894 6902 6905 6917 6918 6919 6933 6946 6969 6970 6988 7001
7018 7043 7048 7074 7089 7103 7142 7148 7161 7186 7191 7232 7261 7265 7303 7312 7313 7359
7371 7386 7423 7425 7467 7522 7601 7615 7621 7665 7669 7674 7717 7734 7739 7789 7826 7829
7830 7836 7878 7904 7909 7910 7914 7922 7931 7971 7992 8003 8031 8058 8061 8063 8076 8088
8114 8134 8145 8147 8160 8171 8176 8189 8214 8235 8250 8259 8275 8281 8325 8327 8350 8381
8386 8405 8447 8473 8510 8511 8518 8523 8540 8545 8552 8553 8608 8666 8667 8679 8706 8715
8750 8753 8783
""".split()}

# Where a reading is looked for, in order: the preferred reading first, then
# the dictionaries' lists, so that a character whose preferred reading lies
# outside the vocabulary still finds one of its other readings.
# Combining marks of the four tones (macron, acute, caron, grave); the
# diaeresis of ü is kept.
TONE_MARKS = {"\u0304", "\u0301", "\u030c", "\u0300"}

READING_FIELDS = ("kMandarin", "kXHC1983", "kHanyuPinyin", "kHanyuPinlu", "kTGHZ2013")


def fail(message):
    sys.exit("gen_gb2312_readings: " + message)


def open_unihan_file(folder, name):
    """A Unihan file as text, from the plain file, its .bz2 or Unihan.zip."""
    plain = os.path.join(folder, name)
    if os.path.exists(plain):
        return open(plain, encoding="utf-8")
    if os.path.exists(plain + ".bz2"):
        return io.TextIOWrapper(bz2.open(plain + ".bz2"), encoding="utf-8")
    archive = os.path.join(folder, "Unihan.zip")
    if os.path.exists(archive):
        return io.TextIOWrapper(zipfile.ZipFile(archive).open(name), encoding="utf-8")
    fail("no %s (or .bz2, or Unihan.zip) in %s" % (name, folder))


def read_unihan(folder, name, fields, version_out):
    values = {}
    with open_unihan_file(folder, name) as lines:
        for line in lines:
            if line.startswith("# Unicode version:"):
                version_out.add(line.split(":", 1)[1].strip())
            if line.startswith("#") or not line.strip():
                continue
            point, field, value = line.rstrip("\n").split("\t")
            if field in fields:
                values.setdefault(int(point[2:], 16), {})[field] = value
    return values


def readings_of(field, value):
    """The readings a Unihan field lists, preferred first."""
    if field == "kMandarin":
        return value.split()
    readings = []
    for item in value.split():
        item = item.split(":", 1)[-1]          # drop dictionary positions
        for reading in item.split(","):
            readings.append(re.sub(r"\(\d+\)$", "", reading))  # kHanyuPinlu counts
    return readings


def syllable_of(reading):
    """Upper-case toneless syllable of a pinyin reading, or None."""
    decomposed = unicodedata.normalize("NFD", reading)
    toneless = unicodedata.normalize("NFC", "".join(c for c in decomposed if c not in TONE_MARKS))
    toneless = toneless.upper()
    return UMLAUT_SPELLING.get(toneless, toneless)


def read_ranges(path):
    pattern = re.compile(r'\{(\d+), (\d+), "([A-Z]+)"\}')
    with open(path, encoding="utf-8") as source:
        ranges = [(int(a), int(b), s) for a, b, s in pattern.findall(source.read())]
    if len(ranges) != EXPECTED_RANGES:
        fail("%s holds %d runs, expected %d" % (path, len(ranges), EXPECTED_RANGES))
    return ranges


def choose_syllable(code, fields, vocabulary):
    if code in PINNED:
        return PINNED[code]
    for field in READING_FIELDS:
        for reading in readings_of(field, fields.get(field, "")):
            syllable = syllable_of(reading)
            if syllable in vocabulary:
                return syllable
    fail("no reading in the vocabulary for code %d (%s)" % (code, fields))


def c_literal(syllable):
    return '"' + "".join(c if c.isascii() else "".join("\\x%02X" % b for b in c.encode("utf-8"))
                         for c in syllable) + '"'


def format_table(name, comment, entries):
    cells = ["{%d, %s}," % (code, c_literal(syllable)) for code, syllable in entries]
    lines, line = [], ""
    for cell in cells:
        if line and len(line) + len(cell) + 1 > 92:
            lines.append(line)
            line = ""
        line = (line + " " + cell) if line else cell
    lines.append(line)
    body = "\n".join("    " + text for text in lines)
    return "%s\nconst CChCharacterToPP::ReadingData %s[] = {\n%s\n};\n" % (comment, name, body)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--unihan", default="/usr/share/unicode",
                        help="folder with Debian unicode-data's Unihan files")
    parser.add_argument("--ranges", default="src/common/CChCharacterToPPRanges.inc")
    parser.add_argument("--output", default="src/common/CChCharacterToPPReadings.inc")
    args = parser.parse_args()

    versions = set()
    gb_fields = read_unihan(args.unihan, "Unihan_OtherMappings.txt", {"kGB0"}, versions)
    readings = read_unihan(args.unihan, "Unihan_Readings.txt", set(READING_FIELDS), versions)
    code_to_point = {int(fields["kGB0"]): point for point, fields in gb_fields.items()}
    hanzi_codes = sorted(code for code in code_to_point if code >= 1601)

    ranges = read_ranges(args.ranges)
    vocabulary = {s for _, _, s in ranges} | EXTRA_SYLLABLES

    def in_runs(code):
        return any(first <= code <= last for first, last, _ in ranges)

    def syllable(code):
        return choose_syllable(code, readings.get(code_to_point[code], {}), vocabulary)

    second_level = [c for c in hanzi_codes if SECOND_LEVEL_FIRST <= c <= SECOND_LEVEL_LAST]
    exception_codes = sorted({2294} | {c for c in second_level if c not in NOT_IN_EXCEPTIONS})
    exceptions = [(code, syllable(code)) for code in exception_codes]
    covered = set(exception_codes)
    supplement = [(code, syllable(code)) for code in hanzi_codes
                  if code not in covered and not in_runs(code)]

    if len(second_level) != 3008:
        fail("Unihan gives %d second-level codes, expected 3008" % len(second_level))
    if len(exceptions) != EXPECTED_EXCEPTIONS:
        fail("%d exceptions, expected %d" % (len(exceptions), EXPECTED_EXCEPTIONS))
    if len(supplement) != EXPECTED_SUPPLEMENT:
        fail("%d supplement entries, expected %d" % (len(supplement), EXPECTED_SUPPLEMENT))
    unused = EXTRA_SYLLABLES - {s for _, s in exceptions}
    if unused:
        fail("exception syllables never used: %s" % sorted(unused))

    for code, pinned in sorted(PINNED.items()):
        preferred = readings.get(code_to_point[code], {}).get("kMandarin", "")
        if syllable_of(preferred.split()[0] if preferred else "") != pinned:
            print("pinned %d %s: %s (Unihan kMandarin %s)"
                  % (code, chr(code_to_point[code]), pinned, preferred or "none"), file=sys.stderr)

    version = ", ".join(sorted(versions)) or "unknown"
    header = (
        "// Generated by tools/gen_gb2312_readings.py from the Unihan database (Unicode %s)\n"
        "// of Debian's unicode-data package: kGB0 gives each character's GB2312\n"
        "// zone-position code, kMandarin its reading (a few readings are pinned in the\n"
        "// script). Do not edit; regenerate with\n"
        "//     apt-get install -y unicode-data\n"
        "//     python3 tools/gen_gb2312_readings.py --unihan /usr/share/unicode"
        " --ranges src/common/CChCharacterToPPRanges.inc"
        " --output src/common/CChCharacterToPPReadings.inc\n" % version)
    exception_comment = (
        "// Looked up before the runs for codes 2294 to 8794: the second-level\n"
        "// characters (zones 56 to 87) are ordered by radical, so each has its own\n"
        "// entry; %d entries, ascending." % len(exceptions))
    supplement_comment = (
        "// Looked up last: characters that neither the runs nor the exception table\n"
        "// cover, so that they get a reading instead of \"?\"; %d entries, ascending."
        % len(supplement))
    with open(args.output, "w", encoding="utf-8", newline="\n") as out:
        out.write(header + "\n")
        out.write(format_table("kExceptionTable", exception_comment, exceptions) + "\n")
        out.write(format_table("kSupplementTable", supplement_comment, supplement))
    print("wrote %s: %d exceptions, %d supplement entries"
          % (args.output, len(exceptions), len(supplement)), file=sys.stderr)


if __name__ == "__main__":
    main()
