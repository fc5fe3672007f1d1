#!/usr/bin/env python3
"""Runs a program on a private Xvfb server, waits until its main window is on the screen, closes
that window the way a window manager's close button does (a WM_DELETE_WINDOW message), and exits
with the program's own exit code.

The program is identified from outside only: a viewable top-level window with the given title that
is no dialog (no WM_TRANSIENT_FOR) and at least the given size, so that an error box captioned
with the same title does not pass for the main window.

With --wm-class C the main window's WM_CLASS must name C (as its instance or its class), the
name by which X11 desktops match the window to its menu entry (the entry's StartupWMClass).

usage: close_window.py [--title T] [--min-size WxH] [--wm-class C] [--timeout S] -- PROGRAM [ARGUMENT...]
"""

import argparse
import ctypes
import os
import select
import subprocess
import sys
import time

IS_VIEWABLE = 2
CLIENT_MESSAGE = 33
SUCCESS = 0
ANY_PROPERTY_TYPE = 0

Window = ctypes.c_ulong
Atom = ctypes.c_ulong


class XWindowAttributes(ctypes.Structure):
    _fields_ = [
        ("x", ctypes.c_int), ("y", ctypes.c_int),
        ("width", ctypes.c_int), ("height", ctypes.c_int),
        ("border_width", ctypes.c_int), ("depth", ctypes.c_int),
        ("visual", ctypes.c_void_p), ("root", Window),
        ("c_class", ctypes.c_int), ("bit_gravity", ctypes.c_int),
        ("win_gravity", ctypes.c_int), ("backing_store", ctypes.c_int),
        ("backing_planes", ctypes.c_ulong), ("backing_pixel", ctypes.c_ulong),
        ("save_under", ctypes.c_int), ("colormap", ctypes.c_ulong),
        ("map_installed", ctypes.c_int), ("map_state", ctypes.c_int),
        ("all_event_masks", ctypes.c_long), ("your_event_mask", ctypes.c_long),
        ("do_not_propagate_mask", ctypes.c_long), ("override_redirect", ctypes.c_int),
        ("screen", ctypes.c_void_p),
    ]


class XClientMessageEvent(ctypes.Structure):
    _fields_ = [
        ("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
        ("display", ctypes.c_void_p), ("window", Window), ("message_type", Atom),
        ("format", ctypes.c_int), ("data", ctypes.c_long * 5),
    ]


class XClassHint(ctypes.Structure):
    # Raw addresses, not c_char_p: the strings are Xlib's and go back to it with XFree.
    _fields_ = [("res_name", ctypes.c_void_p), ("res_class", ctypes.c_void_p)]


class XEvent(ctypes.Union):
    _fields_ = [("xclient", XClientMessageEvent), ("pad", ctypes.c_long * 24)]


def load_xlib():
    x = ctypes.CDLL("libX11.so.6")
    x.XOpenDisplay.argtypes = [ctypes.c_char_p]
    x.XOpenDisplay.restype = ctypes.c_void_p
    x.XCloseDisplay.argtypes = [ctypes.c_void_p]
    x.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
    x.XDefaultRootWindow.restype = Window
    x.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
    x.XInternAtom.restype = Atom
    x.XQueryTree.argtypes = [ctypes.c_void_p, Window, ctypes.POINTER(Window),
                             ctypes.POINTER(Window), ctypes.POINTER(ctypes.POINTER(Window)),
                             ctypes.POINTER(ctypes.c_uint)]
    x.XGetWindowAttributes.argtypes = [ctypes.c_void_p, Window,
                                       ctypes.POINTER(XWindowAttributes)]
    x.XGetWindowProperty.argtypes = [ctypes.c_void_p, Window, Atom, ctypes.c_long, ctypes.c_long,
                                     ctypes.c_int, Atom, ctypes.POINTER(Atom),
                                     ctypes.POINTER(ctypes.c_int), ctypes.POINTER(ctypes.c_ulong),
                                     ctypes.POINTER(ctypes.c_ulong),
                                     ctypes.POINTER(ctypes.c_void_p)]
    x.XGetClassHint.argtypes = [ctypes.c_void_p, Window, ctypes.POINTER(XClassHint)]
    x.XGetTransientForHint.argtypes = [ctypes.c_void_p, Window, ctypes.POINTER(Window)]
    x.XGetWMProtocols.argtypes = [ctypes.c_void_p, Window, ctypes.POINTER(ctypes.POINTER(Atom)),
                                  ctypes.POINTER(ctypes.c_int)]
    x.XSendEvent.argtypes = [ctypes.c_void_p, Window, ctypes.c_int, ctypes.c_long,
                             ctypes.POINTER(XEvent)]
    x.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
    x.XFree.argtypes = [ctypes.c_void_p]
    return x


class Screen:
    """The connection to the X server, with the few requests the search and the close need."""

    def __init__(self, xlib, display_name):
        self.x = xlib
        # Windows come and go while they are looked at; an X error about a window that has just
        # gone must not end this script (Xlib's default handler exits the process).
        handler_type = ctypes.CFUNCTYPE(ctypes.c_int, ctypes.c_void_p, ctypes.c_void_p)
        self._ignore_errors = handler_type(lambda display, error: 0)
        xlib.XSetErrorHandler(self._ignore_errors)
        self.d = xlib.XOpenDisplay(display_name.encode())
        if not self.d:
            raise RuntimeError(f"cannot open the display {display_name}")
        self.root = xlib.XDefaultRootWindow(self.d)
        atom = lambda name: xlib.XInternAtom(self.d, name, 0)
        self.net_wm_name = atom(b"_NET_WM_NAME")
        self.utf8_string = atom(b"UTF8_STRING")
        self.wm_name = atom(b"WM_NAME")
        self.wm_protocols = atom(b"WM_PROTOCOLS")
        self.wm_delete_window = atom(b"WM_DELETE_WINDOW")

    def close(self):
        self.x.XCloseDisplay(self.d)

    def top_level_windows(self):
        # Without a window manager the programs' top-level windows are the root's children.
        root, parent = Window(), Window()
        children = ctypes.POINTER(Window)()
        count = ctypes.c_uint()
        if not self.x.XQueryTree(self.d, self.root, ctypes.byref(root), ctypes.byref(parent),
                                 ctypes.byref(children), ctypes.byref(count)):
            return []
        windows = [children[i] for i in range(count.value)]
        if children:
            self.x.XFree(children)
        return windows

    def _text_property(self, window, prop, wanted_type):
        actual_type, actual_format = Atom(), ctypes.c_int()
        items, after = ctypes.c_ulong(), ctypes.c_ulong()
        data = ctypes.c_void_p()
        status = self.x.XGetWindowProperty(
            self.d, window, prop, 0, 4096, 0, wanted_type, ctypes.byref(actual_type),
            ctypes.byref(actual_format), ctypes.byref(items), ctypes.byref(after),
            ctypes.byref(data))
        if status != SUCCESS or not data:
            return None
        try:
            if actual_format.value != 8:
                return None
            return ctypes.string_at(data, items.value).decode("utf-8", "replace")
        finally:
            self.x.XFree(data)

    def title(self, window):
        title = self._text_property(window, self.net_wm_name, self.utf8_string)
        if title is None:
            title = self._text_property(window, self.wm_name, ANY_PROPERTY_TYPE)
        return title

    def attributes(self, window):
        attributes = XWindowAttributes()
        if not self.x.XGetWindowAttributes(self.d, window, ctypes.byref(attributes)):
            return None
        return attributes

    def wm_class(self, window):
        """The window's WM_CLASS as (instance, class), or None."""
        hint = XClassHint()
        if not self.x.XGetClassHint(self.d, window, ctypes.byref(hint)):
            return None
        addresses = (hint.res_name, hint.res_class)
        names = tuple(ctypes.string_at(address).decode("utf-8", "replace") if address else ""
                      for address in addresses)
        for address in addresses:
            if address:
                self.x.XFree(address)
        return names

    def is_dialog(self, window):
        owner = Window()
        return bool(self.x.XGetTransientForHint(self.d, window, ctypes.byref(owner)))

    def accepts_delete(self, window):
        protocols = ctypes.POINTER(Atom)()
        count = ctypes.c_int()
        if not self.x.XGetWMProtocols(self.d, window, ctypes.byref(protocols),
                                      ctypes.byref(count)):
            return False
        found = any(protocols[i] == self.wm_delete_window for i in range(count.value))
        self.x.XFree(protocols)
        return found

    def send_delete(self, window):
        event = XEvent()
        event.xclient.type = CLIENT_MESSAGE
        event.xclient.window = window
        event.xclient.message_type = self.wm_protocols
        event.xclient.format = 32
        event.xclient.data[0] = self.wm_delete_window
        event.xclient.data[1] = 0  # CurrentTime
        if not self.x.XSendEvent(self.d, window, 0, 0, ctypes.byref(event)):
            raise RuntimeError("the close message could not be sent")
        self.x.XSync(self.d, 0)


def start_xvfb():
    """Starts Xvfb on a free display number, which the server itself picks and reports."""
    read_end, write_end = os.pipe()
    server = subprocess.Popen(
        ["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1024x768x24", "-nolisten", "tcp",
         "-noreset"],
        pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write_end)
    number = b""
    deadline = time.monotonic() + 30
    while not number.endswith(b"\n"):
        remaining = deadline - time.monotonic()
        ready, _, _ = select.select([read_end], [], [], max(remaining, 0))
        chunk = os.read(read_end, 64) if ready else b""
        if not chunk:
            server.kill()
            server.wait()
            os.close(read_end)
            raise RuntimeError("Xvfb did not start")
        number += chunk
    os.close(read_end)
    return server, ":" + number.decode().strip()


def find_main_window(screen, title, min_width, min_height):
    for window in screen.top_level_windows():
        attributes = screen.attributes(window)
        if attributes is None or attributes.map_state != IS_VIEWABLE:
            continue
        if screen.title(window) != title or screen.is_dialog(window):
            continue
        if attributes.width < min_width or attributes.height < min_height:
            continue
        return window, attributes
    return None, None


def stop(process):
    if process.poll() is None:
        process.kill()
    process.wait()


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--title", default="Mirvane")
    parser.add_argument("--min-size", default="1x1", help="smallest size of the main window, WxH")
    parser.add_argument("--wm-class", help="a name the main window's WM_CLASS must hold")
    parser.add_argument("--timeout", type=float, default=120,
                        help="seconds to wait for the window, and again for the program to end")
    parser.add_argument("program", nargs=argparse.REMAINDER)
    args = parser.parse_args()
    command = args.program[1:] if args.program[:1] == ["--"] else args.program
    if not command:
        parser.error("no program given")
    min_width, min_height = (int(v) for v in args.min_size.lower().split("x"))

    xlib = load_xlib()
    server, display = start_xvfb()
    screen = None
    program = None
    try:
        screen = Screen(xlib, display)
        # The program sees only the private server: no Wayland display, and a session bus
        # address that leads nowhere (/dev/null is no folder), so that it neither talks to the
        # desktop session of whoever runs the test nor makes D-Bus autolaunch a bus for the
        # private server.
        environment = dict(os.environ, DISPLAY=display, QT_QPA_PLATFORM="xcb",
                           DBUS_SESSION_BUS_ADDRESS="unix:path=/dev/null/no-session-bus")
        environment.pop("WAYLAND_DISPLAY", None)
        program = subprocess.Popen(command, env=environment, stdin=subprocess.DEVNULL)

        deadline = time.monotonic() + args.timeout
        window = None
        while window is None:
            if program.poll() is not None:
                print(f"FAIL: the program ended with exit code {program.returncode} before its "
                      f"main window \"{args.title}\" appeared")
                return 1
            if time.monotonic() > deadline:
                print(f"FAIL: no main window \"{args.title}\" of at least {min_width} x "
                      f"{min_height} pixels within {args.timeout:g} s")
                return 1
            window, attributes = find_main_window(screen, args.title, min_width, min_height)
            if window is None:
                time.sleep(0.1)
        print(f"main window \"{args.title}\" is on the screen: {attributes.width} x "
              f"{attributes.height} pixels")

        if args.wm_class is not None:
            names = screen.wm_class(window)
            if names is None or args.wm_class not in names:
                print(f"FAIL: the main window's WM_CLASS {names} does not name {args.wm_class}")
                return 1
            print(f"WM_CLASS {names} names {args.wm_class}")

        if not screen.accepts_delete(window):
            print("FAIL: the main window does not take WM_DELETE_WINDOW")
            return 1
        screen.send_delete(window)
        print("sent WM_DELETE_WINDOW")

        try:
            code = program.wait(timeout=args.timeout)
        except subprocess.TimeoutExpired:
            print(f"FAIL: the program did not end within {args.timeout:g} s after the close")
            return 1
        print(f"the program ended with exit code {code}")
        return code if 0 <= code < 256 else 1
    finally:
        if program is not None:
            stop(program)
        if screen is not None:
            screen.close()
        stop(server)


if __name__ == "__main__":
    sys.exit(main())
