#!/usr/bin/python3
"""Tiranel end to end: the real program in an X server of its own, typed at
and clicked with xdotool, and read back only through the accessibility tree
(AT-SPI), the way a user with a screen reader meets it.

    e2e_tiranel.py PROGRAM [LOCALE_DIR]

The outer run starts an X server (tests/support/with-xvfb) and in it a
private D-Bus session, and runs this file again inside that session
(--inside) to drive the program. Everything it starts is ended on the way
out, whether the scenario passed or not.

The program runs in Spanish (es_ES.UTF-8). When the C library lacks that
locale, it is compiled once into LOCALE_DIR (default: a scratch folder) by
tests/support/locales.sh from the "locales" package's sources and found
there through LOCPATH.
"""

import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time
import traceback

# Generous limits: polling ends as soon as the program has answered, and the
# sanitizer build starts and answers several times slower.
START_TIMEOUT = 60
STEP_TIMEOUT = 20
EXIT_TIMEOUT = 20
SESSION_TIMEOUT = 240

# The starter of an X server per run and the locale compiler the tests share.
SUPPORT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..",
                       "tests", "support")
WITH_XVFB = os.path.join(SUPPORT, "with-xvfb")
LOCALES_SCRIPT = os.path.join(SUPPORT, "locales.sh")

# Spanish number symbols: decimal comma, thousands full stop. Qt reads them
# from the locale name in LC_ALL (else LC_NUMERIC, else LANG) with its own
# CLDR tables, so the expected texts hold even without the C library's locale
# data; but without it Xlib writes the window titles in the wrong encoding.
LOCALE = "es_ES.UTF-8"

MAIN_TITLE = "Tiranel"
INFO_TITLE = "información"
EDIT_B = "Inducción (B) [T]:"
LABEL_S = {"m2": "Sección (S) [m2]:", "cm2": "Sección (S) [cm2]:"}
PROGRESS = "Estado Introducción de datos"
FORCE_N = "Fuerza (F) [N]"
FORCE_KGF = "Fuerza (F) [Kgf]"


class Failure(Exception):
    pass


def wait_until(predicate, timeout, what):
    """Polls predicate() until it returns something true and returns that.
    A control may be missing or vanish while the program is still busy, so
    an exception counts as "not yet"; the last one is reported."""
    deadline = time.monotonic() + timeout
    error = None
    while True:
        try:
            value = predicate()
            if value:
                return value
        except Exception as e:  # Failure, or GLib's from a vanished object
            error = e
        if time.monotonic() >= deadline:
            raise Failure(f"{what}: not within {timeout} s"
                          + (f" (last error: {error})" if error else ""))
        time.sleep(0.05)


def expect(read, expected, what, timeout=STEP_TIMEOUT):
    """Waits until read() returns expected; fails naming the last value."""
    seen = []

    def matches():
        seen[:] = [read()]
        return seen[0] == expected

    try:
        wait_until(matches, timeout, what)
    except Failure as failure:
        last = repr(seen[0]) if seen else "nothing"
        raise Failure(f"{failure}; expected {expected!r}, last read {last}")


def xdotool(*args, check=True):
    try:
        result = subprocess.run(["xdotool", *args], capture_output=True,
                                text=True, timeout=STEP_TIMEOUT)
    except subprocess.TimeoutExpired:
        raise Failure(f"xdotool {' '.join(args)} hung")
    if check and result.returncode != 0:
        raise Failure(f"xdotool {' '.join(args)} failed: {result.stderr}")
    return result.stdout


class Tiranel:
    """The running program as the accessibility tree shows it, with the
    keyboard and mouse of the X server it runs on."""

    def __init__(self, process, pyatspi, cache_none):
        self.process = process
        self.at = pyatspi
        self.cache_none = cache_none

    def application(self):
        for app in self.at.Registry.getDesktop(0):
            if app is not None and app.get_process_id() == self.process.pid:
                # Read every property afresh: nothing here listens for the
                # change events that would keep a cache up to date.
                app.set_cache_mask(self.cache_none)
                return app
        return None

    def window(self, title):
        """The top-level window with this title while it is on screen."""
        app = self.application()
        for window in app or []:
            if (window is not None and window.name == title
                    and window.getState().contains(self.at.STATE_SHOWING)):
                return window
        return None

    def find(self, role, name=None, description=None, title=MAIN_TITLE):
        window = self.window(title)
        if window is None:
            raise Failure(f'the window "{title}" is not on screen')
        match = self.at.findDescendant(
            window, lambda a: a.getRole() == role
            and (name is None or a.name == name)
            and (description is None or a.description == description))
        if match is None:
            raise Failure(f"no {role} named {name!r} described"
                          f" {description!r} in the window {title!r}")
        return match

    # What a screen reader reads.
    def label(self, description):
        return self.find(self.at.ROLE_LABEL, description=description).name

    def field(self, name):
        return self.find(self.at.ROLE_TEXT, name=name).queryText().getText(
            0, -1)

    def has(self, state, role, name):
        return self.find(role, name=name).getState().contains(state)

    def focused(self, role, name):
        return self.has(self.at.STATE_FOCUSED, role, name)

    # What a user does.
    def focus_window(self, title):
        """Gives the X input focus to the program's window with this title;
        there is no window manager to do it."""
        xdotool("windowfocus", "--sync", self.x_window(title))

    def x_window(self, title):
        """The id of the program's X window with this title once shown."""
        # Xlib writes the title in the locale's encoding (mangled when the C
        # library lacks the locale): any letter outside ASCII matches loosely.
        pattern = "".join(c if c.isascii() else ".+" for c in re.escape(title))
        return wait_until(
            lambda: xdotool("search", "--all", "--onlyvisible", "--pid",
                            str(self.process.pid), "--name", f"^{pattern}$",
                            check=False).split(),
            STEP_TIMEOUT, f'X window "{title}" of the program')[0]

    def expect_centred(self, title):
        """Checks that the window lies in the middle of the screen. There is
        no window manager, so the window has no frame around it."""
        def read():
            values = dict(line.split("=") for line in xdotool(
                "getwindowgeometry", "--shell",
                self.x_window(title)).split())
            width, height = xdotool("getdisplaygeometry").split()
            x, y = int(values["X"]), int(values["Y"])
            return (x, int(width) - x - int(values["WIDTH"]),
                    y, int(height) - y - int(values["HEIGHT"]))

        def centred():
            left, right, top, bottom = read()
            return abs(left - right) <= 1 and abs(top - bottom) <= 1

        try:
            wait_until(centred, STEP_TIMEOUT, f'window "{title}" centred')
        except Failure as failure:
            raise Failure(f"{failure}; gaps left, right, top, bottom:"
                          f" {read()}")

    def click(self, role, name, title=MAIN_TITLE):
        box = self.find(role, name=name, title=title).queryComponent(
        ).getExtents(self.at.DESKTOP_COORDS)
        xdotool("mousemove", "--sync", str(box.x + box.width // 2),
                str(box.y + box.height // 2), "click", "1")

    def type_into(self, field, text):
        """Types text into an entry field once it has the caret, and checks
        that the field took every character."""
        wait_until(lambda: self.focused(self.at.ROLE_TEXT, field),
                   STEP_TIMEOUT, f'caret in "{field}" before typing {text!r}')
        xdotool("type", "--delay", "20", text)
        expect(lambda: self.field(field), text, f'"{field}" after typing')

    def press(self, key):
        xdotool("key", key)

    def dump(self):
        app = self.application()
        if app is None:
            return "(the program is not in the accessibility tree)"
        lines = []

        def walk(node, depth):
            if node is None:
                return
            text = ""
            if "Text" in self.at.listInterfaces(node):
                text = f" text={node.queryText().getText(0, -1)!r}"
            states = node.getState()
            flags = [f for f, s in (("focused", self.at.STATE_FOCUSED),
                                    ("showing", self.at.STATE_SHOWING),
                                    ("checked", self.at.STATE_CHECKED))
                     if states.contains(s)]
            lines.append(f"{'  ' * depth}[{node.getRoleName()}]"
                         f" name={node.name!r} description="
                         f"{node.description!r}{text} {' '.join(flags)}")
            for child in node:
                walk(child, depth + 1)

        walk(app, 0)
        return "\n".join(lines)


current_step = "0. start-up of the program"
started = time.monotonic()


def step(name):
    global current_step
    current_step = name
    print(f"[{time.monotonic() - started:5.1f} s] {name}")


def scenario(t, at):
    edit_s = LABEL_S["m2"]

    step("1. start-up")
    t.focus_window(MAIN_TITLE)
    t.expect_centred(MAIN_TITLE)
    expect(lambda: t.label(PROGRESS), "0%", "progress label")
    expect(lambda: t.label(FORCE_N), "[]", "result in newtons")
    expect(lambda: t.label(FORCE_KGF), "[]", "result in kilogram-force")
    expect(lambda: t.field(edit_s), "", "section field")
    wait_until(lambda: t.focused(at.ROLE_TEXT, EDIT_B), STEP_TIMEOUT,
               "caret in the B field")
    for option in ("m2", "1"):
        wait_until(lambda: t.has(at.STATE_CHECKED, at.ROLE_RADIO_BUTTON,
                                 option), STEP_TIMEOUT, f'"{option}" checked')

    step("2. the worked example, B 1.2 T and S 50 cm2")
    t.type_into(EDIT_B, "1.2")
    t.press("Return")
    expect(lambda: t.field(EDIT_B), "1,2 T", "echo of the accepted B")
    expect(lambda: t.label(PROGRESS), "50%", "progress after B")
    wait_until(lambda: t.focused(at.ROLE_TEXT, edit_s), STEP_TIMEOUT,
               "caret moved on to the section field")
    t.click(at.ROLE_RADIO_BUTTON, "cm2")
    expect(lambda: t.field(EDIT_B), "", "B field after choosing cm2")
    expect(lambda: t.label(PROGRESS), "0%", "progress after choosing cm2")
    edit_s = LABEL_S["cm2"]
    t.type_into(EDIT_B, "1.2")
    t.press("Return")
    expect(lambda: t.field(EDIT_B), "1,2 T", "echo of B after the reset")
    t.type_into(edit_s, "50")
    t.press("Return")
    expect(lambda: t.field(edit_s), "50 cm2", "echo of the accepted S")
    expect(lambda: t.label(FORCE_N), "2.864,79 N", "result in newtons")
    expect(lambda: t.label(FORCE_KGF), "292,33 Kgf", "result in kgf")
    expect(lambda: t.label(PROGRESS), "100%", "progress after S")

    step("3. Enter on the finished result starts new data")
    wait_until(lambda: t.focused(at.ROLE_PUSH_BUTTON, "Nuevos Datos"),
               STEP_TIMEOUT, 'focus on "Nuevos Datos" after the result')
    t.press("Return")
    for read, what in ((lambda: t.field(EDIT_B), "B field"),
                       (lambda: t.field(edit_s), "section field"),
                       (lambda: t.label(FORCE_N), "result in newtons"),
                       (lambda: t.label(FORCE_KGF), "result in kgf")):
        expect(read, "", f"{what} after the reset")
    expect(lambda: t.label(PROGRESS), "0%", "progress after the reset")

    step("4. text without a number is refused")
    t.type_into(EDIT_B, "abc")
    t.press("Return")
    expect(lambda: t.field(EDIT_B), "", "B field after Enter on 'abc'")
    expect(lambda: t.label(PROGRESS), "0%", "progress after the refusal")
    wait_until(lambda: t.focused(at.ROLE_TEXT, EDIT_B), STEP_TIMEOUT,
               "caret stays in the B field")

    step("5. a change of unit clears the window and is named")
    t.type_into(EDIT_B, "3")
    t.press("Return")
    expect(lambda: t.label(PROGRESS), "50%", "progress after B = 3")
    t.click(at.ROLE_RADIO_BUTTON, "m2")
    edit_s = LABEL_S["m2"]
    wait_until(lambda: t.find(at.ROLE_LABEL, name=edit_s), STEP_TIMEOUT,
               f"section label reading {edit_s!r}")
    expect(lambda: t.field(edit_s), "", "section field, named by its label")
    expect(lambda: t.field(EDIT_B), "", "B field after choosing m2")
    expect(lambda: t.label(PROGRESS), "0%", "progress after choosing m2")

    step("6. arrow keys move the check within each group, wrapping around")
    for option, key, other in (("m2", "Down", "cm2"), ("cm2", "Down", "m2"),
                               ("1", "Left", "2"), ("2", "Up", "1")):
        what = f'{key} on "{option}"'
        t.type_into(EDIT_B, "3")
        t.press("Return")
        expect(lambda: t.label(PROGRESS), "50%", f"progress before {what}")
        t.click(at.ROLE_RADIO_BUTTON, option)  # checked already: focus only
        wait_until(lambda: t.focused(at.ROLE_RADIO_BUTTON, option),
                   STEP_TIMEOUT, f'focus on "{option}" after clicking it')
        t.press(key)
        wait_until(lambda: t.has(at.STATE_CHECKED, at.ROLE_RADIO_BUTTON,
                                 other), STEP_TIMEOUT,
                   f'"{other}" checked after {what}')
        wait_until(lambda: not t.has(at.STATE_CHECKED, at.ROLE_RADIO_BUTTON,
                                     option), STEP_TIMEOUT,
                   f'"{option}" no longer checked after {what}')
        edit_s = LABEL_S.get(other, edit_s)
        expect(lambda: t.field(edit_s), "", f"section field after {what}")
        expect(lambda: t.field(EDIT_B), "", f"B field after {what}")
        expect(lambda: t.label(PROGRESS), "0%", f"progress after {what}")
        wait_until(lambda: t.focused(at.ROLE_TEXT, EDIT_B), STEP_TIMEOUT,
                   f"caret back in the B field after {what}")

    step("7. the information window")
    t.click(at.ROLE_IMAGE, "Información")
    wait_until(lambda: t.window(INFO_TITLE), STEP_TIMEOUT,
               f'window "{INFO_TITLE}" shown after clicking the picture')
    t.expect_centred(INFO_TITLE)
    t.focus_window(INFO_TITLE)
    t.press("Escape")
    wait_until(lambda: t.window(INFO_TITLE) is None, STEP_TIMEOUT,
               f'window "{INFO_TITLE}" closed by Escape')
    wait_until(lambda: t.window(MAIN_TITLE), STEP_TIMEOUT,
               "main window still on screen")
    t.focus_window(MAIN_TITLE)
    t.type_into(EDIT_B, "2")
    t.press("Return")
    expect(lambda: t.field(EDIT_B), "2 T", "echo of B after the window")

    step("8. Alt+Shift+N clears the window as Alt+N does")
    expect(lambda: t.label(PROGRESS), "50%", "progress before Alt+Shift+N")
    t.press("alt+shift+n")
    expect(lambda: t.field(EDIT_B), "", "B field after Alt+Shift+N")
    expect(lambda: t.label(PROGRESS), "0%", "progress after Alt+Shift+N")
    wait_until(lambda: t.focused(at.ROLE_TEXT, EDIT_B), STEP_TIMEOUT,
               "caret back in the B field after Alt+Shift+N")

    step("9. Escape in the B field ends the program")
    t.press("Escape")
    try:
        code = t.process.wait(timeout=EXIT_TIMEOUT)
    except subprocess.TimeoutExpired:
        raise Failure(f"still running {EXIT_TIMEOUT} s after Escape")
    if code != 0:
        raise Failure(f"exit code {code}, expected 0")


def inside(program, scratch):
    """Runs in the private D-Bus session: starts the program and plays the
    scenario. Returns the exit code of the test."""
    import gi
    gi.require_version("Atspi", "2.0")
    from gi.repository import Atspi
    import pyatspi

    # The session's own output is the services' chatter; the report goes to
    # a file that the outer run prints.
    sys.stdout = open(os.path.join(scratch, "report.txt"), "w",
                      encoding="utf-8", buffering=1)
    # Asking for the desktop starts the accessibility bus and its registry
    # before the program looks for them.
    pyatspi.Registry.getDesktop(0).set_cache_mask(Atspi.Cache.NONE)
    log_path = os.path.join(scratch, "program.log")
    with open(log_path, "w") as log:
        process = subprocess.Popen(
            [program], stdin=subprocess.DEVNULL, stdout=log, stderr=log,
            env=dict(os.environ, QT_QPA_PLATFORM="xcb",
                     QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1"))
    t = Tiranel(process, pyatspi, Atspi.Cache.NONE)
    try:
        wait_until(lambda: t.window(MAIN_TITLE), START_TIMEOUT,
                   f'window "{MAIN_TITLE}" in the accessibility tree')
        scenario(t, pyatspi)
        print("e2e_tiranel: all steps passed")
        return 0
    except Exception as failure:
        if not isinstance(failure, Failure):
            traceback.print_exc(file=sys.stdout)
        print(f"FAILED at step {current_step}: {failure}")
        if process.poll() is not None:
            print(f"The program had exited with code {process.returncode}.")
        else:
            try:
                tree = t.dump()
            except Exception as e:
                tree = f"(could not be read: {e})"
            print("Accessibility tree of the program:\n" + tree)
        return 1
    finally:
        if process.poll() is None:
            process.kill()
            process.wait()
        with open(log_path, encoding="utf-8", errors="replace") as log:
            output = log.read()
        if output:
            print("Output of the program:\n" + output)


def stop_group(leader):
    """Ends the whole process group of the session: the session bus and the
    accessibility services it started, which may outlive their leader."""
    if leader is not None:
        try:
            os.killpg(leader.pid, signal.SIGKILL)
        except ProcessLookupError:
            pass
        leader.wait()


def c_library_locale(directory):
    """The LOCPATH under which the C library knows LOCALE: None when it knows
    it already, or when it cannot be made here (a note says so)."""
    installed = subprocess.run(["locale", "-a"], capture_output=True,
                               text=True).stdout.split()
    if LOCALE.replace("UTF-8", "utf8") in installed:
        return None
    compiled = subprocess.run(["bash", LOCALES_SCRIPT, directory, LOCALE],
                              capture_output=True, text=True,
                              timeout=START_TIMEOUT)
    if compiled.returncode == 3:  # no sources to compile it from
        print(f"e2e_tiranel: note: no {LOCALE} locale data (package"
              " \"locales\"); Qt still takes the symbols from the name")
        return None
    if compiled.returncode != 0:
        raise Failure(compiled.stderr.strip()
                      or f"could not compile {LOCALE}")
    return directory


def outside(program, locale_dir):
    missing = [tool for tool in ("Xvfb", "xdotool", "dbus-run-session")
               if shutil.which(tool) is None]
    if missing:
        print(f"e2e_tiranel: missing {', '.join(missing)} (./dev deps)")
        return 1
    # CTest ends a test that runs too long with SIGTERM: clean up all the same.
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(1))
    scratch = tempfile.mkdtemp(prefix="tiranel-e2e-")
    session = None
    try:
        runtime, home = (os.path.join(scratch, d) for d in ("run", "home"))
        os.mkdir(runtime, 0o700)
        os.mkdir(home)
        session_log = open(os.path.join(scratch, "session.log"), "w")
        env = {"PATH": os.environ.get("PATH", "/usr/bin:/bin"),
               "HOME": home, "XDG_RUNTIME_DIR": runtime,
               "LANG": LOCALE, "LC_ALL": LOCALE}
        locpath = c_library_locale(locale_dir or os.path.join(scratch, "l"))
        if locpath:
            env["LOCPATH"] = locpath
        for name in ("ASAN_OPTIONS", "LSAN_OPTIONS", "UBSAN_OPTIONS"):
            if name in os.environ:
                env[name] = os.environ[name]
        # The session's bus and the program in an X server of their own.
        session = subprocess.Popen(
            [WITH_XVFB, "--screen", "1024x768x24", "--",
             "dbus-run-session", "--", sys.executable,
             os.path.abspath(__file__), "--inside", program, scratch],
            env=env, stdin=subprocess.DEVNULL, stdout=session_log,
            stderr=session_log, start_new_session=True)
        try:
            code = session.wait(timeout=SESSION_TIMEOUT)
        except subprocess.TimeoutExpired:
            print(f"e2e_tiranel: gave up after {SESSION_TIMEOUT} s")
            code = 1
        report = os.path.join(scratch, "report.txt")
        if os.path.exists(report):
            with open(report, encoding="utf-8") as text:
                print(text.read(), end="")
        if code != 0:
            with open(os.path.join(scratch, "session.log"), encoding="utf-8",
                      errors="replace") as log:
                print(f"--- session.log\n{log.read()}")
        return code
    except Failure as failure:
        print(f"e2e_tiranel: {failure}")
        return 1
    finally:
        stop_group(session)
        shutil.rmtree(scratch, ignore_errors=True)


if __name__ == "__main__":
    if len(sys.argv) == 4 and sys.argv[1] == "--inside":
        sys.exit(inside(sys.argv[2], sys.argv[3]))
    if len(sys.argv) not in (2, 3):
        sys.exit(__doc__)
    sys.exit(outside(os.path.abspath(sys.argv[1]),
                     sys.argv[2] if len(sys.argv) == 3 else None))
