#!/usr/bin/env python3
"""Checks a download's menu entry "Aula de Tiranel": it leads to the page
that opens the Aula, and that page sends the browser on to the web
edition's index.html, which is there, with the fragment #aula.

    check_aula_entry.py page PAGE           the page alone (the portable folder)
    check_aula_entry.py lnk LNK PAGE        a Windows shortcut to PAGE
    check_aula_entry.py desktop ENTRY ROOT  a desktop entry of a package
                                            unpacked in ROOT

Prints what it found; exits with a message on the first fault.
"""

import configparser
import html.parser
import pathlib
import re
import shlex
import sys
import urllib.parse


def fail(message):
    sys.exit(f"check_aula_entry.py: FAILED: {message}")


class Refresh(html.parser.HTMLParser):
    def __init__(self):
        super().__init__()
        self.refresh = []
        self.links = []

    def handle_starttag(self, tag, attrs):
        attrs = dict(attrs)
        if tag == "meta" and (attrs.get("http-equiv") or "").lower() == "refresh":
            self.refresh.append(attrs.get("content") or "")
        if tag == "a" and attrs.get("href"):
            self.links.append(attrs["href"])
        if tag == "script":
            fail("the Aula's page runs a script")


def check_page(page):
    page = pathlib.Path(page)
    if not page.is_file():
        fail(f"no page {page}")
    parser = Refresh()
    parser.feed(page.read_text(encoding="utf-8"))
    if len(parser.refresh) != 1:
        fail(f"{page.name} has {len(parser.refresh)} refreshes, not one")
    match = re.fullmatch(r"\s*0\s*;\s*url=(.+)", parser.refresh[0], re.IGNORECASE)
    if not match:
        fail(f"{page.name} refreshes with {parser.refresh[0]!r}, not at once to a URL")
    url = match.group(1).strip()
    if parser.links != [url]:
        fail(f"{page.name} links to {parser.links}, not to {url} alone")
    parts = urllib.parse.urlsplit(url)
    if parts.scheme or parts.netloc or parts.path.startswith("/"):
        fail(f"{page.name} sends the browser to {url}, not to a file beside it")
    if parts.fragment != "aula":
        fail(f"{page.name} sends the browser to {url}, without #aula")
    target = page.parent / urllib.parse.unquote(parts.path)
    if target.name != "index.html" or not target.is_file():
        fail(f"{page.name} sends the browser to {url}, and {target} is no index.html")
    return f"{page.name} -> {url}"


def check_lnk(lnk, page):
    lnk = pathlib.Path(lnk)
    if not lnk.is_file():
        fail(f"no Start-menu entry {lnk.name}")
    data = lnk.read_bytes()
    name = "\\" + pathlib.Path(page).name
    if name.encode("utf-16-le") not in data and name.encode("cp1252") not in data:
        fail(f"{lnk.name} does not name {pathlib.Path(page).name}")
    return f"{lnk.name} -> {check_page(page)}"


def check_desktop(entry, root):
    entry = pathlib.Path(entry)
    config = configparser.ConfigParser(interpolation=None, strict=True)
    config.optionxform = str
    config.read(entry, encoding="utf-8")
    group = config["Desktop Entry"]
    if group.get("Name") != "Aula de Tiranel":
        fail(f"{entry.name} is named {group.get('Name')!r}")
    categories = group.get("Categories", "").split(";")
    if "Education" not in categories or "Science" not in categories:
        fail(f"{entry.name} is not in Education and Science: {categories}")
    command = shlex.split(group.get("Exec", ""))
    if len(command) != 2 or command[0] != "xdg-open":
        fail(f"{entry.name} runs {group.get('Exec')!r}, not xdg-open with one URL")
    url = urllib.parse.urlsplit(command[1])
    if url.scheme != "file" or url.netloc or url.query or url.fragment:
        fail(f"{entry.name} opens {command[1]}, not a file: URL of a file")
    page = pathlib.Path(root) / urllib.parse.unquote(url.path).lstrip("/")
    return f"{entry.name} -> {command[1]} -> {check_page(page)}"


def main():
    args = sys.argv[1:]
    if args[:1] == ["page"] and len(args) == 2:
        print(check_page(args[1]))
    elif args[:1] == ["lnk"] and len(args) == 3:
        print(check_lnk(args[1], args[2]))
    elif args[:1] == ["desktop"] and len(args) == 3:
        print(check_desktop(args[1], args[2]))
    else:
        sys.exit(__doc__)


if __name__ == "__main__":
    main()
