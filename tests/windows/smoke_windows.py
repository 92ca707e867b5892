#!/usr/bin/python3
"""Tiranel for Windows, run for real under Wine in an X server of its own:
the window appears with its title and client size, the worked example typed
with xdotool shows its results, an overflow shows the error box captioned
with the application title, and ESC ends the program with exit code 0.

    smoke_windows.py WINE_RUN PROGRAM.exe SCREENSHOT.png

Wine's windows are not in the accessibility tree, so the texts are read from
the screen: each control's rectangle is cut from a screenshot, its text
colour separated from the background, and the text read by tesseract.
SCREENSHOT.png keeps the window after the calculation.
"""

import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

START_TIMEOUT = 120  # a new Wine prefix is made on the first run
STEP_TIMEOUT = 30
TITLE = "Tiranel"
CLIENT = (350, 414)

# Client rectangles (left, top, width, height) of the controls read back:
# each control's place in the window, as wide as its text can grow.
EDIT_B = (160, 184, 145, 31)
EDIT_S = (160, 224, 145, 31)
FUERZA_N = (160, 272, 190, 23)
FUERZA_KGF = (160, 304, 190, 16)
RADIO_CM2 = (72, 120, 41, 17)  # GroupBox2 (8, 96) + (64, 24)


class Failure(Exception):
    pass


def run(*command, check=True, timeout=STEP_TIMEOUT):
    done = subprocess.run(command, capture_output=True, text=True,
                          timeout=timeout)
    if check and done.returncode != 0:
        raise Failure(f"{command[0]} failed: {done.stderr.strip()}")
    return done.stdout


def wait_until(probe, timeout, what):
    end = time.monotonic() + timeout
    while True:
        value = probe()
        if value:
            return value
        if time.monotonic() > end:
            raise Failure(f"timed out waiting for {what}")
        time.sleep(0.2)


def find_window(title):
    ids = run("xdotool", "search", "--onlyvisible", "--name", f"^{title}$",
              check=False).split()
    return ids[0] if ids else None


def geometry(window):
    info = run("xwininfo", "-id", window)
    fields = {k: int(v) for k, v in re.findall(
        r"(Absolute upper-left [XY]|Width|Height):\s+(-?\d+)", info)}
    return (fields["Absolute upper-left X"], fields["Absolute upper-left Y"],
            fields["Width"], fields["Height"])


def screenshot(path):
    run("import", "-window", "root", path)


def read_text(shot, box, origin, ink, scratch):
    """The text of one control: its rectangle cut out, the pixels of its text
    colour made black and the rest white, enlarged, read as one line."""
    left, top, width, height = box
    x, y = origin[0] + left, origin[1] + top
    cut = os.path.join(scratch, "cut.png")
    run("convert", shot, "-crop", f"{width}x{height}+{x}+{y}", "+repage",
        "-fx", ink, "-negate", "-scale", "400%", "-bordercolor", "white",
        "-border", "20", cut)
    text = run("tesseract", cut, "-", "--psm", "7", "-c",
               "tessedit_char_whitelist=0123456789.,TcmNKgf ")
    return " ".join(text.split())


RED_INK = "(r-max(g,b))>0.35?1:0"
TEAL_INK = "(min(g,b)-r)>0.2?1:0"


def expect_text(shot, box, origin, ink, want, scratch, what):
    got = read_text(shot, box, origin, ink, scratch)
    if got.replace(" ", "") != want.replace(" ", ""):
        raise Failure(f"{what} reads {got!r}, expected {want!r}")
    print(f"{what}: {got!r}")


def key(*keys):
    run("xdotool", "key", "--delay", "50", *keys)


def type_text(text):
    run("xdotool", "type", "--delay", "50", text)


def click(origin, box):
    left, top, width, height = box
    run("xdotool", "mousemove", "--sync", str(origin[0] + left + width // 2),
        str(origin[1] + top + height // 2), "click", "1")


def scenario(wine_run, program, shot_path, scratch):
    program_run = subprocess.Popen([wine_run, program],
                                   stdout=subprocess.DEVNULL,
                                   stderr=subprocess.PIPE, text=True)
    try:
        window = wait_until(lambda: find_window(TITLE), START_TIMEOUT,
                            f'the window "{TITLE}"')
        left, top, width, height = wait_until(
            lambda: (g := geometry(window)) if g[2:] == CLIENT else None,
            STEP_TIMEOUT, f"a client area of {CLIENT[0]} x {CLIENT[1]}")
        origin = (left, top)
        print(f'window "{TITLE}": client area {width} x {height}')
        run("xdotool", "windowfocus", "--sync", window)

        # The worked example: cm2 first (a change of unit starts over), then
        # B and S, each with Enter.
        click(origin, RADIO_CM2)
        time.sleep(0.5)
        type_text("1.2")
        key("Return")
        time.sleep(0.5)
        type_text("50")
        key("Return")
        time.sleep(1)

        shot = os.path.join(scratch, "shot.png")
        screenshot(shot)
        run("convert", shot, "-crop", f"{width}x{height}+{left}+{top}",
            "+repage", shot_path)
        expect_text(shot, EDIT_B, origin, TEAL_INK, "1,2 T", scratch, "EditB")
        expect_text(shot, EDIT_S, origin, TEAL_INK, "50 cm2", scratch,
                    "EditS")
        expect_text(shot, FUERZA_N, origin, RED_INK, "2.864,79 N", scratch,
                    "LabelFuerzaN")
        expect_text(shot, FUERZA_KGF, origin, RED_INK, "292,33 Kgf", scratch,
                    "LabelFuerzaKgf")

        # Enter on "Nuevos Datos" starts over; an induction past the
        # extended range overflows into the error box, captioned with the
        # application title; OK closes it and the program carries on.
        key("Return")
        time.sleep(0.5)
        type_text("2e4932")
        key("Return")
        box = wait_until(lambda: find_window("Proyectotiranel"), STEP_TIMEOUT,
                         'the error box "Proyectotiranel"')
        print('error box "Proyectotiranel" shown')
        run("xdotool", "windowfocus", "--sync", box)
        key("Return")
        wait_until(lambda: not find_window("Proyectotiranel"), STEP_TIMEOUT,
                   "the error box to close")

        # ESC in the induction field ends the program.
        run("xdotool", "windowfocus", "--sync", window)
        click(origin, EDIT_B)
        key("Escape")
        code = program_run.wait(timeout=STEP_TIMEOUT)
        if code != 0:
            raise Failure(f"exit code {code}, expected 0")
        print("ESC: exit code 0")
    finally:
        if program_run.poll() is None:
            program_run.kill()
            program_run.wait()


def main():
    if len(sys.argv) != 4:
        print(__doc__, file=sys.stderr)
        return 2
    wine_run, program, shot_path = sys.argv[1:]
    for tool in ("Xvfb", "xdotool", "xwininfo", "import", "convert",
                 "tesseract"):
        if shutil.which(tool) is None:
            print(f"smoke_windows: {tool} is missing (./dev windows installs"
                  " it)", file=sys.stderr)
            return 1
    with tempfile.TemporaryDirectory() as scratch:
        # An X server of its own, with no window manager.
        xvfb = subprocess.Popen(["Xvfb", "-displayfd", "1", "-screen", "0",
                                 "1024x768x24", "-nolisten", "tcp"],
                                stdout=subprocess.PIPE, text=True)
        try:
            display = xvfb.stdout.readline().strip()
            os.environ["DISPLAY"] = f":{display}"
            scenario(wine_run, program, shot_path, scratch)
        except (Failure, subprocess.TimeoutExpired) as error:
            failed = os.path.join(scratch, "failed.png")
            try:
                screenshot(failed)
                shutil.copy(failed, shot_path + ".failed.png")
            except Failure:
                pass
            print(f"smoke_windows: FAILED: {error}", file=sys.stderr)
            return 1
        finally:
            xvfb.terminate()
            xvfb.wait()
    print("smoke_windows: passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
