#!/usr/bin/env python3
"""Writes the Guía de Tiranel from its source, the one way every download
and the web site get it:

    make_guide.py SOURCE OUTPUT NAME=VALUE...

Each @NAME@ of SOURCE becomes VALUE; a placeholder left without a value is
an error, so that a new one cannot stay empty in one copy of the guide.
@TIRANEL_GUIDE_STYLE@ becomes the SHA-256 of the guide's own <style>, the
one thing its Content-Security-Policy lets in, computed as the page's are.
"""

import base64
import hashlib
import pathlib
import re
import sys


def fail(message):
    sys.exit(f"make_guide.py: {message}")


def main():
    if len(sys.argv) < 3:
        fail("usage: make_guide.py SOURCE OUTPUT NAME=VALUE...")
    source, output = pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2])
    values = {}
    for setting in sys.argv[3:]:
        name, sep, value = setting.partition("=")
        if not sep or not re.fullmatch(r"[A-Z_]+", name):
            fail(f"not NAME=VALUE: {setting!r}")
        values[name] = value

    text = source.read_text(encoding="utf-8")
    styles = re.findall(r"<style>(.*?)</style>", text, re.S)
    if len(styles) != 1:
        fail(f"{source} has {len(styles)} <style> elements, not one")

    def fill(match):
        name = match.group(1)
        if name not in values:
            fail(f"{source} names @{name}@, which has no value")
        return values[name]

    # The stylesheet's own placeholders are filled before it is hashed.
    style = re.sub(r"@([A-Z_]+)@", fill, styles[0])
    digest = hashlib.sha256(style.encode("utf-8")).digest()
    values["TIRANEL_GUIDE_STYLE"] = "sha256-" + base64.b64encode(digest).decode("ascii")
    text = re.sub(r"@([A-Z_]+)@", fill, text)
    if output.exists() and output.read_text(encoding="utf-8") == text:
        return  # unchanged: its time stays, and what depends on it is not redone
    output.write_text(text, encoding="utf-8")


if __name__ == "__main__":
    main()
