#!/usr/bin/env python3
"""Checks every figure of the guide's examples against the program's core:

    check_guide_numbers.py GUIDE_NUMBERS GUIDE.html

The guide marks each figure it quotes with data-valor, the kind of figure
(see guide_numbers.cpp), and says what it was computed from with data-b and
data-s (typed as into the window, with a full stop), data-unit (m2 or cm2),
data-poles (1 or 2), data-factor (what a load is divided by: a safety
factor) and data-fuerza (a force whose text is shown), on the figure itself
or on any element around it; the nearest one counts:

    <tr data-b="1.2" data-s="50" data-unit="cm2" data-poles="1">
      <td><samp data-valor="N">2.864,79 N</samp></td>
      <td><span data-valor="n">2864,79</span> N</td>

GUIDE_NUMBERS, the core run natively, answers each figure with the text the
guide must show: the window's texts exactly (spaces may be no-break ones),
and the prose values to as many significant digits as the guide writes
(digit groups may be separated by spaces). Every <samp> with a digit in it
is something the window shows and must be marked, so that a result added
to the guide cannot go unchecked.
"""

import html.parser
import pathlib
import re
import subprocess
import sys

INPUTS = ("data-b", "data-s", "data-unit", "data-poles", "data-factor",
          "data-fuerza")
WINDOW_KINDS = {"B", "S", "N", "Kgf", "error", "forma"}
PROSE_KINDS = {"leido", "m2", "n", "kgf", "carga"}
VOID = {"area", "base", "br", "col", "embed", "hr", "img", "input", "link",
        "meta", "source", "track", "wbr"}
SPACES = "\u00a0\u202f\u2009"


class Figure:
    def __init__(self, kind, inputs, line):
        self.kind = kind
        self.inputs = inputs
        self.line = line
        self.text = ""


class Reader(html.parser.HTMLParser):
    def __init__(self):
        super().__init__(convert_charrefs=True)
        self.stack = []  # (tag, attributes, figure or None)
        self.figures = []
        self.unmarked = []

    def handle_starttag(self, tag, attrs):
        attrs = {name: value or "" for name, value in attrs}
        if tag in VOID:
            return
        figure = None
        if "data-valor" in attrs:
            inputs = {}
            for _, outer, _ in self.stack + [(tag, attrs, None)]:
                inputs.update({k: outer[k] for k in INPUTS if k in outer})
            figure = Figure(attrs["data-valor"], inputs, self.getpos()[0])
            self.figures.append(figure)
        self.stack.append((tag, attrs, figure))

    def handle_endtag(self, tag):
        if tag in VOID:
            return
        while self.stack:
            opened, attrs, figure = self.stack.pop()
            if (opened == "samp" and figure is None
                    and re.search(r"\d", attrs.get("_text", ""))):
                self.unmarked.append((self.getpos()[0], attrs["_text"]))
            if opened == tag:
                break

    def handle_data(self, data):
        for _, attrs, figure in self.stack:
            if figure is not None:
                figure.text += data
            attrs["_text"] = attrs.get("_text", "") + data


def window_text(text):
    return " ".join(text.translate({ord(c): " " for c in SPACES}).split())


def prose_number(text):
    return re.sub(rf"[\s{SPACES}]", "", text)


def significant_digits(number):
    return max(2, len(re.sub(r"\D", "", number).lstrip("0")))


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    tool, guide = sys.argv[1], pathlib.Path(sys.argv[2])
    reader = Reader()
    reader.feed(guide.read_text(encoding="utf-8"))
    reader.close()
    problems = [f"line {line}: <samp>{text}</samp> is not marked with data-valor"
                for line, text in reader.unmarked]

    requests = []
    for figure in reader.figures:
        inputs = figure.inputs
        if figure.kind in WINDOW_KINDS:
            shown, digits = window_text(figure.text), 6
        elif figure.kind in PROSE_KINDS:
            shown = prose_number(figure.text)
            digits = significant_digits(shown)
        else:
            problems.append(f"line {figure.line}: unknown data-valor {figure.kind!r}")
            continue
        fields = [figure.kind] + [inputs.get(k, "-") or "-" for k in INPUTS]
        if any(re.search(r"[\t\n]", field) for field in fields):
            problems.append(f"line {figure.line}: a tab or line break in the data")
            continue
        requests.append((figure, shown, "\t".join(fields + [str(digits)])))

    answers = subprocess.run(
        [tool], input="".join(r + "\n" for _, _, r in requests).encode("cp1252"),
        capture_output=True, check=True).stdout.decode("cp1252").splitlines()
    if len(answers) != len(requests):
        problems.append(f"{tool} answered {len(answers)} of {len(requests)} figures")
    for (figure, shown, request), expected in zip(requests, answers):
        if shown != expected:
            data = ", ".join(f"{k[5:]}={v}" for k, v in figure.inputs.items())
            problems.append(f"line {figure.line}: {figure.kind} ({data}) shows "
                            f"{shown!r}; the program gives {expected!r}")

    for problem in problems:
        print(f"check_guide_numbers: {guide.name}: {problem}", file=sys.stderr)
    if problems:
        return 1
    print(f"check_guide_numbers: {guide.name}: {len(requests)} figures agree with the program")
    return 0


if __name__ == "__main__":
    sys.exit(main())
