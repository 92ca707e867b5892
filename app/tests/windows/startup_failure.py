#!/usr/bin/python3
"""Tiranel for Windows when its windows cannot open: a copy of the installed
folder whose Windows platform plugin fails to load (a damaged file, as a
broken copy or an antivirus leaves it), started under Wine, shows the reason
in a system message box captioned with the application title, in Spanish,
and ends with exit code 1 once the box is closed. On Windows a program
started from the Start menu has no standard error, so the box is all the
user sees.

    startup_failure.py WINE_RUN INSTALLED_FOLDER
"""

import os
import shutil
import subprocess
import sys
import tempfile
import time

import smoke_windows as program

TITLE = "Proyectotiranel"
TEXT = "No se puede abrir la ventana:"


def box_text(box, scratch):
    """A message box's text, read from the screen: the box cut from a
    screenshot, enlarged and read by tesseract. (Wine's message boxes do not
    copy their text on Ctrl+C as Windows' do.)"""
    left, top, width, height = program.geometry(box)
    shot = os.path.join(scratch, "box.png")
    program.screenshot(shot)
    program.run("convert", shot, "-crop", f"{width}x{height}+{left}+{top}",
                "+repage", "-colorspace", "Gray", "-resize", "400%",
                "-threshold", "60%", shot)
    return " ".join(program.run("tesseract", shot, "-", "--psm", "6").split())


def read_boxes(run, scratch):
    """Every message box the program shows until it ends, as (caption,
    text), each closed with Enter. Qt itself shows one in English before
    the program's own when the platform plugin cannot be loaded."""
    boxes = []
    seen = set()

    def next_box():
        if run.poll() is not None:
            return "ended"
        ids = program.run("xdotool", "search", "--onlyvisible", "--name",
                          f"^{TITLE}$", check=False).split()
        fresh = [i for i in ids if i not in seen]
        return fresh[0] if fresh else None

    while True:
        box = program.wait_until(next_box, program.START_TIMEOUT,
                                 "a message box or the program's end")
        if box == "ended":
            return boxes
        seen.add(box)
        # xdotool matches names regardless of case; the caption is exact.
        title = program.run("xdotool", "getwindowname", box).strip()
        time.sleep(1)  # drawn
        boxes.append((title, box_text(box, scratch)))
        print(f'box "{title}": {boxes[-1][1]!r}')
        program.key("Return")


def scenario(wine_run, installed):
    with tempfile.TemporaryDirectory() as scratch:
        folder = os.path.join(scratch, "Tiranel")
        shutil.copytree(installed, folder)
        plugin = os.path.join(folder, "plugins", "platforms", "qwindows.dll")
        if not os.path.exists(plugin):
            raise program.Failure(f"no {plugin} to damage")
        with open(plugin, "wb") as damaged:
            damaged.write(b"not a library")
        run = subprocess.Popen([wine_run,
                                os.path.join(folder, "ProyectoTiranel.exe")],
                               stdout=subprocess.DEVNULL,
                               stderr=subprocess.PIPE, text=True)
        try:
            boxes = read_boxes(run, scratch)
            code = run.wait(timeout=program.STEP_TIMEOUT)
            errors = run.stderr.read()
        finally:
            if run.poll() is None:
                run.kill()
                run.wait()
    ours = [text for title, text in boxes if title == TITLE]
    if not ours:
        raise program.Failure(f'no box "{TITLE}" among {boxes}')
    def letters(text):
        return "".join(c for c in text.lower() if c.isalpha())

    if not letters(ours[0]).startswith(letters(TEXT)):
        raise program.Failure(f"the box reads {ours[0]!r}")
    if code != 1:
        raise program.Failure(f"exit code {code}, expected 1")
    if "ProyectoTiranel: no se puede abrir la ventana:" not in errors:
        raise program.Failure(f"standard error says {errors!r}")
    print("exit code 1, and the same reason on standard error")


def main():
    if len(sys.argv) != 3:
        print(__doc__, file=sys.stderr)
        return 2
    wine_run, installed = sys.argv[1:]
    program.x_server()
    try:
        scenario(wine_run, installed)
    except (program.Failure, subprocess.TimeoutExpired) as error:
        print(f"startup_failure: FAILED: {error}", file=sys.stderr)
        return 1
    print("startup_failure: passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
