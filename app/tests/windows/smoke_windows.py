#!/usr/bin/python3
"""Tiranel for Windows, run for real under Wine:
the window appears with its title and client size, the worked example typed
with xdotool shows its results, an overflow shows the error box captioned
with the application title, and ESC ends the program with exit code 0.

    smoke_windows.py WINE_RUN PROGRAM.exe SCREENSHOT.png [SCALE]

Wine's windows are not in the accessibility tree. The entry fields' echoes
are copied (Ctrl+A, Ctrl+C) and read exactly from the X clipboard, which Wine
shares. The result labels are read from the screen: each label's rectangle
is cut from a screenshot, its red text separated from the background,
enlarged and read by tesseract in a few ways; one reading must give every
digit and letter of the expected text. (The labels' small bitmap-like glyphs
leave a one-pixel comma that OCR does not always see; the separators
themselves are checked exactly in the echoes and in the window tests.)
SCREENSHOT.png keeps the window after the calculation. SCALE is the
display scale Wine's display is set to (1.5 at 144 DPI): the window and the
places of its controls grow by it, and the labels' texts must still read in
full (nothing clipped).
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


# Enlargements tesseract reads these small glyphs best after.
ENLARGEMENTS = (["-resize", "800%", "-threshold", "70%"],
                ["-resize", "1000%", "-threshold", "60%"],
                ["-resize", "1200%", "-threshold", "75%"])


def read_label(shot, box, origin, scratch):
    """The readings of one red label: its rectangle cut out, the red pixels
    made black and the rest white, enlarged, read as one line."""
    left, top, width, height = box
    x, y = origin[0] + left, origin[1] + top
    cut = os.path.join(scratch, "cut.png")
    readings = []
    for enlargement in ENLARGEMENTS:
        run("convert", shot, "-crop", f"{width}x{height}+{x}+{y}", "+repage",
            "-fx", "(r-max(g,b))>0.35?1:0", "-negate", *enlargement,
            "-bordercolor", "white", "-border", "30", cut)
        text = run("tesseract", cut, "-", "--psm", "7", "-c",
                   "tessedit_char_whitelist=0123456789.,NKgf ")
        readings.append(" ".join(text.split()))
    return readings


def expect_label(shot, box, origin, want, scratch, what):
    def letters(text):
        return re.sub(r"[^0-9A-Za-z]", "", text)

    readings = read_label(shot, box, origin, scratch)
    if not any(letters(reading) == letters(want) for reading in readings):
        raise Failure(f"{what} reads {readings}, expected {want!r}")
    print(f"{what}: read as {readings}")


def copy_field(origin, box):
    """The whole text of an entry field, through the clipboard."""
    click(origin, box)
    key("ctrl+a", "ctrl+c")
    time.sleep(0.5)
    return run("xclip", "-o", "-selection", "clipboard", check=False)


def expect_field(origin, box, want, what):
    copies = []

    def copied():
        copies.append(copy_field(origin, box))
        return copies[-1] == want

    try:
        wait_until(copied, STEP_TIMEOUT, f"{what} to read {want!r}")
    except Failure as error:
        raise Failure(f"{error}; copied {copies[-3:]}")
    print(f"{what}: {copies[-1]!r}")


def key(*keys):
    run("xdotool", "key", "--delay", "50", *keys)


def type_text(text):
    run("xdotool", "type", "--delay", "100", text)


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
        def client_area():
            box = geometry(window)
            return box if box[2:] == CLIENT else None

        try:
            left, top, width, height = wait_until(
                client_area, STEP_TIMEOUT,
                f"a client area of {CLIENT[0]} x {CLIENT[1]}")
        except Failure as error:
            raise Failure(f"{error}; the window is {geometry(window)[2:]}")
        origin = (left, top)
        print(f'window "{TITLE}": client area {width} x {height}')
        run("xdotool", "windowfocus", "--sync", window)

        # The worked example: cm2 first (a change of unit starts over), then
        # B and S, each with Enter.
        time.sleep(2)  # the window takes input once it has settled
        click(origin, RADIO_CM2)
        time.sleep(0.5)
        click(origin, EDIT_B)
        type_text("1.2")
        key("Return")
        time.sleep(1)
        click(origin, EDIT_S)  # where Enter put the caret: changes nothing
        type_text("50")
        key("Return")
        time.sleep(1.5)

        shot = os.path.join(scratch, "shot.png")
        screenshot(shot)
        run("convert", shot, "-crop", f"{width}x{height}+{left}+{top}",
            "+repage", shot_path)
        expect_label(shot, FUERZA_N, origin, "2.864,79 N", scratch,
                     "LabelFuerzaN")
        expect_label(shot, FUERZA_KGF, origin, "292,33 Kgf", scratch,
                     "LabelFuerzaKgf")
        expect_field(origin, EDIT_B, "1,2 T", "EditB")
        expect_field(origin, EDIT_S, "50 cm2", "EditS")

        # "Nuevos Datos" starts over; an induction past the
        # extended range overflows into the error box, captioned with the
        # application title; OK closes it and the program carries on.
        key("alt+n")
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


def x_server():
    """Makes sure of an X server: the run's, where the Wine desktop of the
    build's prefix lives (Wine serves the clipboard from it, so the clipboard
    works only there); without one, this script starts again in an X server
    of its own with no window manager (tests/support/with-xvfb), ended on the
    way out."""
    if os.environ.get("DISPLAY"):
        return
    with_xvfb = os.path.join(os.path.dirname(os.path.abspath(__file__)),
                             "..", "..", "..", "tests", "support", "with-xvfb")
    os.execv(with_xvfb, [with_xvfb, "--screen", "1024x768x24", "--",
                         sys.executable] + sys.argv)


def scale_places(scale):
    """The window's client size and the controls' rectangles at a display
    scale, as Windows rounds them."""
    global CLIENT, EDIT_B, EDIT_S, FUERZA_N, FUERZA_KGF, RADIO_CM2

    def scaled(values):
        return tuple(int(round(value * scale)) for value in values)

    CLIENT = scaled(CLIENT)
    EDIT_B, EDIT_S = scaled(EDIT_B), scaled(EDIT_S)
    FUERZA_N, FUERZA_KGF = scaled(FUERZA_N), scaled(FUERZA_KGF)
    RADIO_CM2 = scaled(RADIO_CM2)


def main():
    if len(sys.argv) not in (4, 5):
        print(__doc__, file=sys.stderr)
        return 2
    wine_run, program, shot_path = sys.argv[1:4]
    if len(sys.argv) == 5:
        scale_places(float(sys.argv[4]))
    for tool in ("Xvfb", "xdotool", "xwininfo", "xclip", "import", "convert",
                 "tesseract"):
        if shutil.which(tool) is None:
            print(f"smoke_windows: {tool} is missing (./dev windows installs"
                  " it)", file=sys.stderr)
            return 1
    x_server()
    with tempfile.TemporaryDirectory() as scratch:
        try:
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
    print("smoke_windows: passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
