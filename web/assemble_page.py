#!/usr/bin/env python3
"""Writes the page's index.html as one file: the stylesheet and the scripts
that the source page links are put inside it, and the fonts that the
stylesheet names inside the stylesheet, as data: URLs.

    assemble_page.py SOURCE_HTML PARTS OUTPUT_HTML

SOURCE_HTML links its stylesheet and scripts by name (<link rel="stylesheet"
href="tiranel.css">, <script src="tiranel_core.js"></script>, <script
src="tiranel.js" defer></script>), and the
stylesheet names its fonts (url("fonts/FreeSans.woff2")): they are read from
the folder PARTS by those names.

Why one file: everything the page needs before it can take typing then
arrives in the first response, with nothing to ask for and nothing to wait
on. A page of several files waits for each before it runs its scripts, and
lays out its text first in stand-in fonts looked up on the system, then again
in its own; this one is ready in about two thirds of the time. It also still
runs opened from disk, as a classic page does.

The page's Content-Security-Policy lets in exactly these: each inline script
and the inline stylesheet by their SHA-256 hashes (no 'unsafe-inline'), and
fonts only from data: URLs, which are the page's own bytes.
"""

import base64
import hashlib
import json
import pathlib
import re
import sys


def fail(message):
    sys.exit(f"assemble_page.py: {message}")


def sha256_source(text):
    digest = hashlib.sha256(text.encode("utf-8")).digest()
    return "'sha256-" + base64.b64encode(digest).decode("ascii") + "'"


def inline_fonts(css, parts):
    def data_url(match):
        font = parts / match.group(1)
        if not font.is_file():
            fail(f"the stylesheet names {match.group(1)}, which is not in {parts}")
        payload = base64.b64encode(font.read_bytes()).decode("ascii")
        return f'url("data:font/woff2;base64,{payload}")'

    return re.sub(r'url\("([^":]+\.woff2)"\)', data_url, css)


def inline_stylesheets(script, parts):
    """A script that applies a stylesheet of its own later (the Aula's, once
    the window is ready) names it as the string '@CSS:name.css@': the
    stylesheet's text goes there as a string."""

    def text(match):
        sheet = parts / match.group(1)
        if not sheet.is_file():
            fail(f"a script names {match.group(1)}, which is not in {parts}")
        return json.dumps(sheet.read_text(encoding="utf-8"), ensure_ascii=False)

    return re.sub(r"'@CSS:([^'@]+\.css)@'", text, script)


STYLESHEET = re.compile(r'<link rel="stylesheet" href="([^"]+)">\n?')
SCRIPT = re.compile(r'<script src="([^"]+)"( defer)?[^>]*></script>\n?')


def set_directive(policy, name, sources):
    pattern = re.compile(rf"(^|;\s*){name}\s[^;]*")
    if not pattern.search(policy):
        fail(f"the page's policy has no {name}")
    return pattern.sub(lambda m: f"{m.group(1)}{name} {sources}", policy, count=1)


def main():
    if len(sys.argv) != 4:
        fail("usage: assemble_page.py SOURCE_HTML PARTS OUTPUT_HTML")
    source, parts, output = map(pathlib.Path, sys.argv[1:])
    page = source.read_text(encoding="utf-8")

    stylesheets = STYLESHEET.findall(page)
    scripts = [name for name, _ in SCRIPT.findall(page)]
    if len(stylesheets) != 1 or not scripts:
        fail(f"{source} must link one stylesheet and its scripts")
    css = inline_fonts((parts / stylesheets[0]).read_text(encoding="utf-8"), parts)
    bodies = [inline_stylesheets((parts / name).read_text(encoding="utf-8"), parts)
              for name in scripts]
    text_of = dict(zip(scripts, bodies))
    for name, text in zip(stylesheets + scripts, [css] + bodies):
        # Such text would end its element early.
        if re.search(r"</(style|script)", text, re.IGNORECASE):
            fail(f"{name} contains the end of an element")

    page = STYLESHEET.sub(lambda _: f"<style>{css}</style>\n", page, count=1)
    # A script that the page runs where it stands (the core and its bridge,
    # in the head: they touch no element) goes inside it there, so the module
    # is compiled before the body is parsed and the browser does not stop
    # between the scripts to load fonts, lay out and paint. Deferred scripts
    # run once the document is parsed, in order: at the end of the body,
    # inline, they do the same.
    deferred = [text_of[m.group(1)] for m in SCRIPT.finditer(page) if m.group(2)]
    page = SCRIPT.sub(lambda m: "" if m.group(2) else f"<script>{text_of[m.group(1)]}</script>\n", page)
    tail = "".join(f"<script>{text}</script>\n" for text in deferred)
    if page.count("</body>") != 1:
        fail(f"{source} must have one </body>")
    page = page.replace("</body>", tail + "</body>")

    match = re.search(r'(<meta http-equiv="Content-Security-Policy" content=")([^"]*)(">)', page)
    if not match:
        fail(f"{source} has no Content-Security-Policy")
    policy = match.group(2)
    policy = set_directive(policy, "script-src",
                           " ".join([sha256_source(text) for text in bodies] + ["'wasm-unsafe-eval'"]))
    policy = set_directive(policy, "style-src", sha256_source(css))
    policy = set_directive(policy, "font-src", "data:")
    page = page[:match.start(2)] + policy + page[match.end(2):]

    output.write_text(page, encoding="utf-8")


if __name__ == "__main__":
    main()
