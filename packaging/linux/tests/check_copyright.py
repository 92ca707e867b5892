"""The package's copyright file is in Debian's machine-readable format and
states the licence the AppStream data gives.

python3-debian's parser reads it strictly (the Format header, the Files,
Copyright and License fields). What that parser leaves alone is checked here: each
licence a Files paragraph names has its text, in that paragraph or in a
License paragraph of its own; no License paragraph goes unused; and the
licence of all files is the AppStream data's project_license (the copyright
file names it by the same SPDX expression).

    check_copyright.py COPYRIGHT METAINFO
"""
import re
import sys
import xml.etree.ElementTree as ElementTree

from debian import copyright as dep5


def fail(message):
    raise SystemExit(f"FAIL: {message}")


def names(synopsis):
    """The licence names in a licence expression such as 'A or (B and C)'."""
    return {word for word in re.split(r"[\s()]+", synopsis)
            if word and word.lower() not in ("and", "or", "with")}


def main():
    copyright_path, metainfo_path = sys.argv[1:3]
    with open(copyright_path, encoding="utf-8") as f:
        try:
            parsed = dep5.Copyright(f, strict=True)
        except (dep5.NotMachineReadableError,
                dep5.MachineReadableFormatError) as error:
            fail(f"{copyright_path} is not machine-readable: {error}")
    if not parsed.header.known_format():
        fail(f"{copyright_path}: unknown Format {parsed.header.format}")

    files = list(parsed.all_files_paragraphs())
    if not files:
        fail(f"{copyright_path} has no Files paragraph")
    texts = {p.license.synopsis: p.license.text
             for p in parsed.all_license_paragraphs()}
    used = set()
    for paragraph in files:
        if not paragraph.copyright:
            fail(f"Files: {' '.join(paragraph.files)} has no Copyright")
        if paragraph.license.text:
            continue
        for name in names(paragraph.license.synopsis):
            if not texts.get(name):
                fail(f"licence {name} has no text in {copyright_path}")
            used.add(name)
    unused = set(texts) - used
    if unused:
        fail(f"License paragraphs no file uses: {sorted(unused)}")

    everything = parsed.find_files_paragraph("any/file")
    if everything is None:
        fail("no Files paragraph covers all files")
    project_license = ElementTree.parse(metainfo_path).findtext(
        "project_license")
    if everything.license.synopsis != project_license:
        fail(f"copyright file's licence {everything.license.synopsis}, "
             f"AppStream data's {project_license}")
    print(f"copyright: machine-readable, licence {project_license}")


if __name__ == "__main__":
    main()
