#!/usr/bin/env python3
"""Checks the Guía de Tiranel as it is shipped (configured from
doc/guia.html.in):

    check_guide.py GUIDE.html VERSION

- every link leads somewhere: a link within the page names an id the page
  has; a link to another file names one beside it (none is needed yet); no
  link leaves for another site, since the guide is read offline too;
- no placeholder is left unfilled and the version is the project's;
- its Content-Security-Policy lets in its one inline stylesheet by that
  stylesheet's SHA-256 hash and nothing else (no script at all): edit the
  stylesheet and the hash in guia.html.in must follow, as printed here;
- the document is well formed as far as a reader needs: one <h1>, ids used
  once, headings in order, every table with a caption.
"""

import base64
import hashlib
import html.parser
import pathlib
import re
import sys


class Reader(html.parser.HTMLParser):
    def __init__(self):
        super().__init__(convert_charrefs=True)
        self.ids = []
        self.links = []
        self.headings = []
        self.tables = 0
        self.captions = 0
        self.scripts = 0
        self.policy = None
        self.style = None
        self._in_style = False

    def handle_starttag(self, tag, attrs):
        attrs = dict(attrs)
        if "id" in attrs:
            self.ids.append(attrs["id"])
        for name in ("href", "src"):
            if name in attrs:
                self.links.append((tag, attrs[name]))
        if re.fullmatch(r"h[1-6]", tag):
            self.headings.append(int(tag[1]))
        if tag == "table":
            self.tables += 1
        if tag == "caption":
            self.captions += 1
        if tag == "script":
            self.scripts += 1
        if tag == "meta" and attrs.get("http-equiv") == "Content-Security-Policy":
            self.policy = attrs.get("content", "")
        if tag == "style":
            self._in_style = True
            self.style = ""

    def handle_endtag(self, tag):
        if tag == "style":
            self._in_style = False

    def handle_data(self, data):
        if self._in_style:
            self.style += data


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    guide = pathlib.Path(sys.argv[1])
    version = sys.argv[2]
    text = guide.read_text(encoding="utf-8")
    reader = Reader()
    reader.feed(text)
    problems = []

    leftover = re.findall(r"@[A-Z_]+@", text)
    if leftover:
        problems.append(f"unfilled placeholders: {sorted(set(leftover))}")
    if f"Tiranel {version}" not in text:
        problems.append(f"the guide does not name version {version}")

    ids = set(reader.ids)
    twice = sorted({i for i in reader.ids if reader.ids.count(i) > 1})
    if twice:
        problems.append(f"ids used more than once: {twice}")
    for tag, link in reader.links:
        if re.match(r"[a-z][a-z0-9+.-]*:", link, re.IGNORECASE):
            problems.append(f"<{tag}> leads out of the guide: {link}")
        elif link.startswith("#"):
            if link[1:] not in ids:
                problems.append(f"<{tag}> names #{link[1:]}, which the guide lacks")
        elif not (guide.parent / link.split("#")[0]).is_file():
            problems.append(f"<{tag}> names {link}, which is not beside the guide")
    if not reader.links:
        problems.append("the guide has no links (its contents list is missing)")

    if reader.headings.count(1) != 1:
        problems.append(f"{reader.headings.count(1)} <h1> headings, expected 1")
    for before, after in zip(reader.headings, reader.headings[1:]):
        if after > before + 1:
            problems.append(f"an <h{after}> follows an <h{before}>")
    if reader.captions != reader.tables:
        problems.append(f"{reader.tables} tables, {reader.captions} captions")

    if reader.scripts:
        problems.append("the guide has a script")
    if reader.style is None or reader.policy is None:
        problems.append("the guide needs its <style> and its Content-Security-Policy")
    else:
        digest = base64.b64encode(hashlib.sha256(reader.style.encode("utf-8")).digest()).decode()
        wanted = f"style-src 'sha256-{digest}'"
        if wanted not in reader.policy:
            problems.append(f"the policy does not let in the stylesheet: it needs {wanted}")
        if not re.search(r"default-src 'none'", reader.policy):
            problems.append("the policy must start from default-src 'none'")
        if re.search(r"unsafe|https?:|\*", reader.policy):
            problems.append(f"the policy lets in more than the stylesheet: {reader.policy}")

    for problem in problems:
        print(f"check_guide: {guide.name}: {problem}", file=sys.stderr)
    if problems:
        return 1
    print(f"check_guide: {guide.name}: {len(reader.links)} links resolve, "
          f"{len(ids)} ids, {reader.tables} tables, policy matches the stylesheet")
    return 0


if __name__ == "__main__":
    sys.exit(main())
