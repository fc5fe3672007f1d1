#!/usr/bin/env python3
"""Mirvane as a native Wayland client under weston, worked with a real pointer.

weston runs with its X11 backend inside a private Xvfb server; the program runs with
QT_QPA_PLATFORM=wayland and no X display, so it draws through weston alone. The pointer is moved
and clicked with xdotool in the X window of weston's output, and the windows are found on
screenshots of it (ImageMagick's import) by their colours. Then, in this order:

  - the four tabs are clicked;
  - the main window is maximized with its title-bar button, a tab is clicked (its repaint is the
    first frame of the new size), and the window is restored to its own size;
  - weston's own keys make it full screen (Super+Shift+F) and maximized (Super+Shift+M): each
    time it must fill the output's width with no click to repaint it, and be of its own size
    again after the same key;
  - the About box is opened from the menu: it is a child of the main window for the compositor
    (its toplevel names the main window's as its parent); it is maximized, and closed with OK;
  - "Выход" in the menu "Файл" ends the program, which must exit with code 0.

usage: wayland_session.py [--timeout S] [--log FILE] PROGRAM
Needs weston, xvfb, xdotool and qt6-wayland.
"""

import argparse
import ctypes
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

SCREEN = (1280, 1024)
OUTPUT = (1280, 960)  # weston's output, the X window at the top left of the screen
BLUE = bytes((75, 155, 203))   # both windows' background colour
NAVY = bytes((0, 0, 128))      # the About box's panel
MAIN_CLIENT = (648, 412)       # the page control under the menu bar
ABOUT_CLIENT = (298, 213)
# Qt's Wayland title bar (the bradient decoration) above a window's client area: the centres of
# its maximize button, from the client area's top right corner.
MAXIMIZE_BUTTON = (-37, -15)
# Centres from the main window's client area's top left corner.
TABS = {"Графики": (41, 34), "Формулы": (127, 34), "Дискриминант": (234, 34),
        "Калькулятор": (351, 34)}
FILE_MENU, EXIT_ITEM = (26, 8), (40, 28)
ABOUT_MENU, ABOUT_ITEM = (75, 8), (84, 28)
OK_BUTTON = (148, 192)  # from the About box's client area


class Failure(Exception):
    pass


def check(condition, message):
    if not condition:
        raise Failure(message)


class Session:
    def __init__(self, work, timeout):
        self.work = work
        self.timeout = timeout
        self.processes = []
        self.program = None
        self.x = None

    # --- the servers -------------------------------------------------------------------------

    def start(self):
        runtime = os.path.join(self.work, "runtime")
        os.mkdir(runtime, 0o700)
        with open(os.path.join(self.work, "display"), "w+") as display:
            xvfb = subprocess.Popen(
                ["Xvfb", "-displayfd", str(display.fileno()), "-screen", "0",
                 f"{SCREEN[0]}x{SCREEN[1]}x24", "-nolisten", "tcp", "-noreset"],
                pass_fds=[display.fileno()], stderr=subprocess.DEVNULL)
            self.processes.append(xvfb)
            self.wait(lambda: os.path.getsize(display.name) > 0, "Xvfb gave no display")
            display.seek(0)
            number = display.read().strip()
        self.x_env = dict(os.environ, DISPLAY=f":{number}")
        # The pointer starts outside weston's window, so that it enters the window with the first
        # move, as weston's X11 backend expects of a pointer it is to follow.
        subprocess.run(["xdotool", "mousemove", str(SCREEN[0] - 1), str(SCREEN[1] - 1)],
                       env=self.x_env, check=True)
        socket = f"mirvane-{os.getpid()}"
        # weston reads no configuration of the user's: its own defaults, the desktop shell.
        self.wayland_env = {key: value for key, value in os.environ.items()
                            if key not in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM")}
        self.wayland_env.update(XDG_RUNTIME_DIR=runtime, WAYLAND_DISPLAY=socket,
                                HOME=self.work, XDG_CONFIG_HOME=os.path.join(self.work, "config"))
        weston_log = open(os.path.join(self.work, "weston.log"), "w")
        weston = subprocess.Popen(
            ["weston", "--backend=x11-backend.so", f"--width={OUTPUT[0]}", f"--height={OUTPUT[1]}",
             f"--socket={socket}", "--idle-time=0"],
            env=dict(self.wayland_env, DISPLAY=self.x_env["DISPLAY"]),
            stdout=weston_log, stderr=subprocess.STDOUT)
        self.processes.append(weston)
        self.wait(lambda: os.path.exists(os.path.join(runtime, socket)), "weston did not start")

    def launch(self, program):
        self.program_log = os.path.join(self.work, "program.log")
        # WAYLAND_DEBUG: the client's requests, to read the parent of the About box's toplevel.
        env = dict(self.wayland_env, QT_QPA_PLATFORM="wayland", WAYLAND_DEBUG=os.environ.get("MIRVANE_WAYLAND_DEBUG", "client"))
        self.program = subprocess.Popen([program], env=env, stdout=subprocess.DEVNULL,
                                        stderr=open(self.program_log, "w"))
        self.processes.append(self.program)

    def stop(self):
        for process in reversed(self.processes):
            if process.poll() is None:
                process.terminate()
                try:
                    process.wait(10)
                except subprocess.TimeoutExpired:
                    process.kill()
                    process.wait()

    # --- seeing and clicking -----------------------------------------------------------------

    def wait(self, condition, message):
        deadline = time.monotonic() + self.timeout
        while time.monotonic() < deadline:
            if self.program is not None:
                self.alive()
            result = condition()
            if result:
                return result
            time.sleep(0.2)
        raise Failure(f"{message} within {self.timeout} s")

    def alive(self):
        code = self.program.poll()
        check(code is None, f"the program ended with exit code {code}: {self.protocol_errors()}")

    def protocol_errors(self):
        with open(self.program_log, errors="replace") as log:
            lines = [line.strip() for line in log if "error" in line.lower()]
        return "; ".join(lines[-3:]) or "no error in its log"

    def screenshot(self):
        if self.x is None:
            self.x = XScreen(self.x_env["DISPLAY"])
        return Picture(self.x.rgb())

    def keys(self, chord):
        """A chord of keys (xdotool's names: "super+shift+f") pressed in weston's window, which has
        the keyboard while the pointer is over it."""
        subprocess.run(["xdotool", "key", chord], env=self.x_env, check=True)
        time.sleep(0.3)

    def click(self, x, y):
        # The pointer rests before the click, as a hand's does: Qt's title bar takes a press for
        # a button's only once the pointer has entered it.
        subprocess.run(["xdotool", "mousemove", str(x), str(y)], env=self.x_env, check=True)
        time.sleep(0.3)
        subprocess.run(["xdotool", "click", "1"], env=self.x_env, check=True)
        time.sleep(0.3)


class XImage(ctypes.Structure):
    _fields_ = [
        ("width", ctypes.c_int), ("height", ctypes.c_int), ("xoffset", ctypes.c_int),
        ("format", ctypes.c_int), ("data", ctypes.c_void_p), ("byte_order", ctypes.c_int),
        ("bitmap_unit", ctypes.c_int), ("bitmap_bit_order", ctypes.c_int),
        ("bitmap_pad", ctypes.c_int), ("depth", ctypes.c_int), ("bytes_per_line", ctypes.c_int),
        ("bits_per_pixel", ctypes.c_int), ("red_mask", ctypes.c_ulong),
        ("green_mask", ctypes.c_ulong), ("blue_mask", ctypes.c_ulong),
        ("obdata", ctypes.c_void_p),
        # The image's own functions; destroy_image frees it.
        ("create_image", ctypes.c_void_p),
        ("destroy_image", ctypes.CFUNCTYPE(ctypes.c_int, ctypes.c_void_p)),
    ]


class XScreen:
    """The X screen's pixels, read with XGetImage. (A screenshot tool that grabs the server or the
    pointer, as ImageMagick's import does, takes the pointer and the keyboard focus from weston's
    window each time, and clicks then go astray.)"""

    Z_PIXMAP = 2
    ALL_PLANES = ctypes.c_ulong(-1).value

    def __init__(self, name):
        self.lib = ctypes.CDLL("libX11.so.6")
        self.lib.XOpenDisplay.argtypes = [ctypes.c_char_p]
        self.lib.XOpenDisplay.restype = ctypes.c_void_p
        self.lib.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
        self.lib.XDefaultRootWindow.restype = ctypes.c_ulong
        self.lib.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int,
                                       ctypes.c_uint, ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
        self.lib.XGetImage.restype = ctypes.POINTER(XImage)
        self.display = self.lib.XOpenDisplay(name.encode())
        check(self.display, f"cannot open the X display {name}")
        self.root = self.lib.XDefaultRootWindow(self.display)

    def rgb(self):
        image = self.lib.XGetImage(self.display, self.root, 0, 0, SCREEN[0], SCREEN[1],
                                   self.ALL_PLANES, self.Z_PIXMAP)
        check(image, "XGetImage failed")
        try:
            info = image.contents
            check(info.bits_per_pixel == 32 and info.bytes_per_line == SCREEN[0] * 4
                  and info.byte_order == 0, "the X screen is not 32 bits per pixel, LSB first")
            bgrx = ctypes.string_at(info.data, SCREEN[0] * SCREEN[1] * 4)
        finally:
            image.contents.destroy_image(ctypes.cast(image, ctypes.c_void_p))
        rgb = bytearray(SCREEN[0] * SCREEN[1] * 3)
        rgb[0::3], rgb[1::3], rgb[2::3] = bgrx[2::4], bgrx[1::4], bgrx[0::4]
        return bytes(rgb)


class Picture:
    def __init__(self, data):
        self.data = data

    def row(self, y):
        return self.data[y * SCREEN[0] * 3:(y + 1) * SCREEN[0] * 3]

    def first_run(self, colour, length, below=0):
        """The top left pixel of the first horizontal run of `length` pixels of `colour`."""
        for y in range(below, OUTPUT[1]):
            row = self.row(y)
            at = row.find(colour * length)
            while at >= 0 and at % 3:
                at = row.find(colour * length, at + 1)
            if at >= 0:
                return at // 3, y
        return None

    def width_of(self, colour, x, y):
        """How far the pixels of `colour` reach to the right from (x, y), without a gap."""
        row = self.row(y)
        end = x
        while end < OUTPUT[0] and row[end * 3:end * 3 + 3] == colour:
            end += 1
        return end - x


def main_window(picture):
    """The main window's client area, (left, top, width), found by the top row of its menu bar."""
    corner = picture.first_run(BLUE, 40, below=40)  # below weston's panel
    if not corner:
        return None
    return corner[0], corner[1], picture.width_of(BLUE, *corner)


def about_box(picture):
    """The About box's client area, (left, top, width), found by its navy panel at (8, 8)."""
    panel = picture.first_run(NAVY, 250)
    if not panel:
        return None
    left, top = panel[0] - 8, panel[1] - 8
    return left, top, picture.width_of(BLUE, left, top)


def plus(corner, offset):
    return corner[0] + offset[0], corner[1] + offset[1]


def maximize_button(window):
    left, top, width = window
    return left + width + MAXIMIZE_BUTTON[0], top + MAXIMIZE_BUTTON[1]


def run(session, program):
    session.start()
    session.launch(program)
    window = session.wait(lambda: main_window(session.screenshot()), "no main window on the screen")
    print(f"main window at {window[:2]}, {window[2]} pixels wide")
    check(window[2] == MAIN_CLIENT[0], f"the main window is {window[2]} pixels wide, not {MAIN_CLIENT[0]}")

    def page(window):
        """The pixels of the page under the tabs, where the pointer is not."""
        left, top, width = window
        rows = session.screenshot()
        return b"".join(rows.row(y)[left * 3:(left + width) * 3] for y in range(top + 60, top + 400))

    def click_changes(window, offset, what):
        before = page(window)
        session.click(*plus(window, offset))
        session.wait(lambda: page(window) != before, f"{what} changed nothing on the page")
        session.alive()
        print(f"clicked {what}")

    for tab, offset in TABS.items():
        click_changes(window, offset, f"the tab \"{tab}\"")

    # Maximized, the window takes the size weston gives it; its pages stay at the top left.
    session.click(*maximize_button(window))
    grown = session.wait(lambda: (lambda w: w and w[2] > MAIN_CLIENT[0] + 100 and w)(
        main_window(session.screenshot())), "the maximized main window did not grow")
    print(f"maximized main window at {grown[:2]}, {grown[2]} pixels wide")
    click_changes(grown, TABS["Графики"], "the tab \"Графики\" of the maximized window")
    session.click(*maximize_button(grown))
    window = session.wait(lambda: (lambda w: w and w[2] == MAIN_CLIENT[0] and w)(
        main_window(session.screenshot())), "the restored main window is not of its own size")
    print(f"restored main window at {window[:2]}, {window[2]} pixels wide")
    session.alive()

    # weston's own keys for full screen and maximize: the window takes the new size at once,
    # without a click to repaint it, and its own again when the key is pressed a second time.
    def whole_width(picture):
        """The main window's client area when it fills the output's width, below its top rows."""
        corner = picture.first_run(BLUE, OUTPUT[0] - 120, below=40)
        return corner and (corner[0], corner[1], picture.width_of(BLUE, *corner))

    for chord, state in (("super+shift+f", "full screen"), ("super+shift+m", "maximized")):
        session.click(*plus(window, TABS["Дискриминант"]))  # the window has the keyboard
        session.keys(chord)
        grown = session.wait(lambda: whole_width(session.screenshot()),
                             f"the main window {state} by weston's key did not take the output's width")
        print(f"{state} by {chord}: the page {grown[2]} pixels wide")
        session.alive()
        session.keys(chord)
        window = session.wait(lambda: (lambda w: w and w[2] == MAIN_CLIENT[0] and w)(
            main_window(session.screenshot())), f"the main window is not of its own size after {state}")
        print(f"back from {state} by {chord}: {window[2]} pixels wide")
        session.alive()

    # The About box: a child of the main window, maximized and closed.
    session.click(*plus(window, ABOUT_MENU))
    session.click(*plus(window, ABOUT_ITEM))
    box = session.wait(lambda: about_box(session.screenshot()), "the About box did not open")
    print(f"About box at {box[:2]}, {box[2]} pixels wide")
    # (Its panel's frame reaches the box's last columns.)
    check(abs(box[2] - ABOUT_CLIENT[0]) <= 4,
          f"the About box is {box[2]} pixels wide, not {ABOUT_CLIENT[0]}")
    with open(session.program_log, errors="replace") as log:
        toplevels = re.findall(r"get_toplevel\(new id xdg_toplevel@(\d+)\)", log.read())
    with open(session.program_log, errors="replace") as log:
        requests = log.read()
    check(len(toplevels) >= 2, f"expected two toplevels, found {toplevels}")
    parent = f"xdg_toplevel@{toplevels[1]}.set_parent(xdg_toplevel@{toplevels[0]})"
    check(parent in requests, f"the About box's toplevel does not name the main window's: {parent}")
    print("the About box is a child of the main window")
    session.click(*maximize_button(box))
    grown = session.wait(lambda: (lambda b: b and b[2] > MAIN_CLIENT[0] + 100 and b)(
        about_box(session.screenshot())), "the maximized About box did not grow")
    print(f"maximized About box at {grown[:2]}, {grown[2]} pixels wide")
    session.click(*plus(grown, OK_BUTTON))
    session.wait(lambda: not about_box(session.screenshot()), "OK did not close the About box")
    session.alive()
    print("closed the About box with OK")

    session.click(*plus(window, FILE_MENU))
    session.click(*plus(window, EXIT_ITEM))
    try:
        code = session.program.wait(session.timeout)
    except subprocess.TimeoutExpired:
        raise Failure("\"Выход\" did not end the program")
    check(code == 0, f"the program ended with exit code {code}: {session.protocol_errors()}")
    print("\"Выход\" ended the program with exit code 0")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--timeout", type=float, default=60)
    parser.add_argument("--log", help="keep the program's standard error (with its Wayland requests) here")
    parser.add_argument("program")
    args = parser.parse_args()
    for tool, package in (("weston", "weston"), ("Xvfb", "xvfb"), ("xdotool", "xdotool")):
        if not shutil.which(tool):
            print(f"FAIL: {tool} is missing (Debian package {package})")
            return 1
    with tempfile.TemporaryDirectory(prefix="mirvane-wayland-") as work:
        session = Session(work, args.timeout)
        try:
            run(session, os.path.abspath(args.program))
        except (Failure, subprocess.CalledProcessError) as error:
            print(f"FAIL: {error}")
            return 1
        finally:
            session.stop()
            if args.log and session.program is not None:
                shutil.copyfile(session.program_log, args.log)
    print("OK: under weston no title-bar button ended the program")
    return 0


if __name__ == "__main__":
    sys.exit(main())
