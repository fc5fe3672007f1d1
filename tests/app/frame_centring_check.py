#!/usr/bin/env python3
"""Where the frame of Mirvane's window lands under a window manager, read from the X server.

Usage: frame_centring_check.py MIRVANE WINDOW_MANAGER [ARGUMENT ...]

Runs on the X display in DISPLAY (run_on_xvfb.sh gives a private one): starts the window manager,
then Mirvane, waits until the frame has stopped moving and checks that the frame (the window
manager's window holding Mirvane's, a child of the root) is centred on the work area
(_NET_WORKAREA where the window manager announces one, else the screen) within 1 pixel; then
opens the About box from the menu and checks that its frame is centred on the whole screen.
WINDOW_MANAGER is openbox, or the test's own bare one, which announces no frame extents.
"""

import re
import shutil
import subprocess
import sys
import time

TOLERANCE = 1.0


def run(*command):
    return subprocess.run(command, check=True, capture_output=True, text=True).stdout


def info(window):
    """xwininfo's fields of a window, by name."""
    fields = {}
    for line in run("xwininfo", "-id", window).splitlines():
        key, _, value = line.strip().partition(":")
        fields[key] = value.strip()
    return fields


def parent_of(window):
    match = re.search(r"Parent window id: (0x[0-9a-f]+)", run("xwininfo", "-tree", "-id", window))
    return match.group(1)


def root_window():
    return re.search(r"Window id: (0x[0-9a-f]+)", run("xwininfo", "-root")).group(1)


def frame_of(client, root):
    """The top-level window the window manager put the client in (the client itself if none)."""
    window = client
    while True:
        parent = parent_of(window)
        if int(parent, 16) == int(root, 16):
            return window
        window = parent


def rectangle(window):
    fields = info(window)
    border = int(fields["Border width"])
    return (int(fields["Absolute upper-left X"]) - border, int(fields["Absolute upper-left Y"]) - border,
            int(fields["Width"]) + 2 * border, int(fields["Height"]) + 2 * border)


def work_area():
    out = run("xprop", "-root", "_NET_WORKAREA")
    numbers = re.findall(r"-?\d+", out.partition("=")[2])
    if len(numbers) >= 4:
        return tuple(int(n) for n in numbers[:4])
    fields = info(root_window())
    return (0, 0, int(fields["Width"]), int(fields["Height"]))


def wait_for(what, test, seconds):
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        value = test()
        if value:
            return value
        time.sleep(0.05)
    sys.exit(f"FAIL: {what} within {seconds} s")


def click(x, y):
    run("xdotool", "mousemove", str(x), str(y), "click", "1")


def settled_frame(window, root):
    """The frame's and the window's rectangles once they have stayed put for a second and a half
    (long enough that a program starved of the processor under a loaded sanitizer run is not taken
    for one that has finished placing its window)."""
    last, since = None, time.monotonic()
    end = since + 30
    while time.monotonic() < end:
        now = (rectangle(frame_of(window, root)), rectangle(window))
        if now != last:
            last, since = now, time.monotonic()
        elif time.monotonic() - since > 1.5:
            break
        time.sleep(0.05)
    return last


def check_centred(what, manager, frame, inside, area):
    if frame == inside:
        sys.exit(f"FAIL: {manager} put no frame around {what} {inside}")
    dx = frame[0] + frame[2] / 2 - (area[0] + area[2] / 2)
    dy = frame[1] + frame[3] / 2 - (area[1] + area[3] / 2)
    print(f"{manager}, {what}: frame {frame}, window {inside}, on {area}: "
          f"centre off by {dx:+.1f}, {dy:+.1f} px")
    if abs(dx) > TOLERANCE or abs(dy) > TOLERANCE:
        sys.exit(f"FAIL: the frame of {what} is not centred")


def main():
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    mirvane, manager = sys.argv[1], sys.argv[2:]
    for tool in ("xwininfo", "xprop", "xdotool", manager[0]):
        if not shutil.which(tool):
            sys.exit(f"FAIL: {tool} is not installed (scripts/install-deps.sh test installs it)")
    root = root_window()
    wm = subprocess.Popen(manager, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
    program = None
    try:
        # A window manager says on the root window that it runs: openbox as the standard asks,
        # the bare one by a property of its own.
        def managing():
            if wm.poll() is not None:
                sys.exit(f"FAIL: {manager[0]} ended: {wm.stderr.read()}")
            names = run("xprop", "-root", "-notype")
            return "_NET_SUPPORTING_WM_CHECK" in names or "_MIRVANE_TEST_WINDOW_MANAGER" in names
        wait_for(f"{manager[0]} to manage the screen", managing, 30)
        program = subprocess.Popen([mirvane], stdout=subprocess.DEVNULL)

        def client():
            out = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^Mirvane$"],
                                 capture_output=True, text=True).stdout.split()
            return out[0] if out else None
        window = hex(int(wait_for("Mirvane's window to be shown", client, 60)))

        frame, inside = settled_frame(window, root)
        check_centred("the main window", manager[0], frame, inside, work_area())

        # The About box, from the menu "About" (the menu bar's second title, its one item): centred
        # on the whole screen.
        click(inside[0] + 75, inside[1] + 8)
        time.sleep(0.3)
        click(inside[0] + 84, inside[1] + 30)

        def about():
            out = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^About$"],
                                 capture_output=True, text=True).stdout.split()
            return out[0] if out else None
        box = hex(int(wait_for("the About box to be shown", about, 30)))
        frame, inside = settled_frame(box, root)
        fields = info(root)
        check_centred("the About box", manager[0], frame, inside,
                      (0, 0, int(fields["Width"]), int(fields["Height"])))
    finally:
        for process in (program, wm):
            if process and process.poll() is None:
                process.terminate()
                try:
                    process.wait(10)
                except subprocess.TimeoutExpired:
                    process.kill()


if __name__ == "__main__":
    main()
