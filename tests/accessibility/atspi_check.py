#!/usr/bin/python3
"""Mirvane as a screen reader meets it, through AT-SPI: the roles, names and relations of its
controls, and what the focused object announces while keys are pressed through AT-SPI actions.

Usage: atspi_check.py PROGRAM  (on a desktop with the AT-SPI registry: run_on_accessibility_bus.sh)

Every wait is for an event or a state, with a deadline; nothing sleeps for a fixed time.
"""

import os
import signal
import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

DEADLINE = 30.0  # seconds for any one thing to happen, generous for a loaded machine


class Failure(Exception):
    pass


class Events:
    """Keeps the AT-SPI events of the kinds asked for, as (type, source, any_data)."""

    KINDS = ["object:text-changed:insert", "object:property-change:accessible-name",
             "object:property-change:accessible-description", "object:property-change:accessible-value",
             "object:state-changed:focused",
             "focus:"]

    def __init__(self):
        self.seen = []
        for kind in self.KINDS:
            pyatspi.Registry.registerEventListener(self._keep, kind)
        # Wakes the main loop now and then, so that deadlines are looked at.
        GLib.timeout_add(50, lambda: True)

    def _keep(self, event):
        try:
            data = event.any_data
            # Qt 6.4 sends the object itself, not its new name or description, with a property
            # change: the new text is read from the object, which has it by now.
            if event.type.endswith("accessible-name"):
                data = event.source.name
            elif event.type.endswith("accessible-description"):
                data = event.source.description
            elif not isinstance(data, (str, int)):
                data = None
            self.seen.append((event.type, event.source, data, event.detail1))
        except Exception:  # an object gone meanwhile
            pass

    def clear(self):
        self.seen = []

    def wait(self, what, predicate, deadline=DEADLINE):
        """Runs the main loop until `predicate()` holds; fails after `deadline` seconds."""
        end = time.monotonic() + deadline
        context = GLib.MainContext.default()
        while not predicate():
            if time.monotonic() > end:
                raise Failure("no %s within %d s" % (what, deadline))
            context.iteration(True)


def walk(node):
    yield node
    for index in range(node.childCount):
        child = node.getChildAtIndex(index)
        if child is not None:
            yield from walk(child)


def role(node):
    return node.getRole()


def check(condition, message):
    if not condition:
        raise Failure(message)


def relation_targets(node, kind):
    targets = []
    for relation in node.getRelationSet():
        if relation.getRelationType() == kind:
            targets += [relation.getTarget(i) for i in range(relation.getNTargets())]
    return targets


def find(frame, name, roles=None):
    found = [n for n in walk(frame) if n.name == name and (roles is None or role(n) in roles)]
    check(found, "no object named %r" % name)
    return found


def press(node):
    action = node.queryAction()
    names = [action.getName(i).lower() for i in range(action.nActions)]
    for wanted in ("press", "click", "activate"):
        if wanted in names:
            action.doAction(names.index(wanted))
            return
    raise Failure("%r has no press action (%s)" % (node.name, names))


def click_on(node):
    """A real mouse click in the middle of `node`, through the X server."""
    extents = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    x, y = extents.x + extents.width // 2, extents.y + extents.height // 2
    subprocess.run(["xdotool", "mousemove", "--sync", str(x), str(y), "click", "1"], check=True)


def focused(node):
    node.clearCache()
    return node.getState().contains(pyatspi.STATE_FOCUSED)


def check_tree(frame):
    """Roles, names and relations that a reader relies on."""
    lists = find(frame, "функция", [pyatspi.ROLE_COMBO_BOX])
    check(len(lists) == 1, "one list named 'функция'")
    plots = find(frame, "Графики функций: кривых нет, x от -10 до 10", [pyatspi.ROLE_CHART])
    check(plots[0].description.startswith("Оси x и y"), "the plot's description: %r" % plots[0].description)
    sheets = find(frame, "лист формул 1 — Формулы сокращённого умножения", [pyatspi.ROLE_IMAGE])
    check("Формулы сокращённого умножения" in sheets[0].description, "the sheet's description")
    display = find(frame, "результат", [pyatspi.ROLE_TEXT])[0]
    state = display.getState()
    check(state.contains(pyatspi.STATE_FOCUSABLE), "the display can take the focus")
    check(state.contains(pyatspi.STATE_READ_ONLY) and not state.contains(pyatspi.STATE_EDITABLE),
          "the display is read-only")
    check(display.queryText().getText(0, -1) == "0", "the display shows 0")
    for name in ("1", "sqrt, квадратный корень", "CE, сбросить", "undo, отменить или вернуть",
                 "M+, прибавить к памяти", "Next>>, следующий лист", "Previous<<, предыдущий лист",
                 "График 2, построить", "OK, вычислить корни"):
        find(frame, name, [pyatspi.ROLE_PUSH_BUTTON])
    # Each label names its field and is named by it; the plotter and the quadratic page both
    # have "a=" … "c=".
    pairs = {"a=": ["a=, коэффициент a"] * 2, "b=": ["b=, коэффициент b"] * 2,
             "c=": ["c=, коэффициент c"] * 2, "d=": ["d=, коэффициент d"],
             "Xmin": ["Xmin, наименьшее значение x"], "Xmax": ["Xmax, наибольшее значение x"],
             "D=": ["D=, дискриминант"], "x1=": ["x1=, первый корень"], "x2=": ["x2=, второй корень"]}
    for caption, fields in pairs.items():
        labels = find(frame, caption, [pyatspi.ROLE_LABEL])
        check(len(labels) == len(fields), "%d labels %r" % (len(fields), caption))
        for label in labels:
            targets = relation_targets(label, pyatspi.RELATION_LABEL_FOR)
            check(len(targets) == 1, "label %r labels one field" % caption)
            field = targets[0]
            check(field.name in fields, "label %r labels %r" % (caption, field.name))
            back = relation_targets(field, pyatspi.RELATION_LABELLED_BY)
            check(back and back[0].name == caption, "%r is labelled by %r" % (field.name, caption))
    return display


def page_tab(frame, caption):
    return find(frame, caption, [pyatspi.ROLE_PAGE_TAB])[0]


def check_calculator(frame, display, events):
    """The page comes to the front by a click on its tab; the display takes the focus; each key
    pressed through AT-SPI leaves the focus there and announces the new display text."""
    events.clear()
    click_on(page_tab(frame, "Калькулятор"))
    events.wait("focus on the display", lambda: focused(display))

    keys = {"1": "1", "2": "2", "3": "3", "0": "0", "+": "+, плюс", "=": "=, равно",
            "/": "/, разделить", "M+": "M+, прибавить к памяти"}
    buttons = {key: find(frame, name, [pyatspi.ROLE_PUSH_BUTTON])[0] for key, name in keys.items()}
    # Each key, and what the display shows after it (None: the text stays).
    sequence = [("1", "1"), ("2", "12"), ("+", None), ("3", "3"), ("=", "15"), ("M+", None),
                ("/", None), ("0", "0"), ("=", "Error: /0")]
    for key, shown in sequence:
        events.clear()
        before = display.queryText().getText(0, -1)
        press(buttons[key])
        if shown is not None:
            def inserted():
                return any(kind == "object:text-changed:insert" and source == display and data == shown
                           for kind, source, data, _ in events.seen)

            def described():
                return any(kind == "object:property-change:accessible-description" and source == display
                           and data == shown for kind, source, data, _ in events.seen)
            events.wait("text-changed:insert %r on the display after %s" % (shown, key), inserted)
            events.wait("description %r on the display after %s" % (shown, key), described)
            events.wait("a value change of the display after %s" % key, lambda: any(
                kind == "object:property-change:accessible-value" and source == display
                for kind, source, _, _ in events.seen))
        elif key == "M+":
            events.wait("the memory in the display's name", lambda: any(
                kind == "object:property-change:accessible-name" and source == display
                and data == "результат, память M" for kind, source, data, _ in events.seen))
        else:
            # The press action holds the key down until its click runs; the program answers the
            # next question only once the click has been handled.
            button = buttons[key]

            def let_go():
                button.clearCache()
                return not button.getState().contains(pyatspi.STATE_PRESSED)
            events.wait("%s let go" % key, let_go)
            display.clearCache()
        text = display.queryText().getText(0, -1)
        check(text == (shown if shown is not None else before), "after %s the display shows %r" % (key, text))
        check(focused(display), "the display keeps the focus after %s" % key)
        print("  %-3s -> %r" % (key, text))


def check_plotter(frame, events):
    events.clear()
    click_on(page_tab(frame, "Графики"))
    plot = find(frame, "Графики функций: кривых нет, x от -10 до 10", [pyatspi.ROLE_CHART])[0]
    events.wait("focus on the plot", lambda: focused(plot))
    events.clear()
    press(find(frame, "График 2, построить", [pyatspi.ROLE_PUSH_BUTTON])[0])
    expected = "Графики функций: y=x, x от -10 до 10"
    events.wait("the plot's new name", lambda: any(
        kind == "object:property-change:accessible-name" and source == plot and data == expected
        for kind, source, data, _ in events.seen))
    check(focused(plot), "the plot keeps the focus")
    print("  График 2 -> %r" % expected)


def check_sheet(frame, events):
    events.clear()
    click_on(page_tab(frame, "Формулы"))
    sheet = find(frame, "лист формул 1 — Формулы сокращённого умножения", [pyatspi.ROLE_IMAGE])[0]
    events.wait("focus on the sheet", lambda: focused(sheet))


def application_frame(process, events):
    frames = []

    def found():
        if process.poll() is not None:
            raise Failure("the program ended with %d" % process.returncode)
        desktop = pyatspi.Registry.getDesktop(0)
        for index in range(desktop.childCount):
            app = desktop.getChildAtIndex(index)
            if app is None:
                continue
            try:
                if app.get_process_id() != process.pid:
                    continue
            except Exception:
                continue
            for child in range(app.childCount):
                frame = app.getChildAtIndex(child)
                if frame is not None and frame.name == "Mirvane" and frame.getState().contains(pyatspi.STATE_SHOWING):
                    frames.append(frame)
                    return True
        return False
    events.wait("Mirvane on the accessibility bus", found)
    return frames[0]


def close(frame, process):
    exit_item = find(frame, "Выход", [pyatspi.ROLE_MENU_ITEM])[0]
    press(exit_item)
    try:
        return process.wait(timeout=DEADLINE)
    except subprocess.TimeoutExpired:
        process.kill()
        raise Failure("the program did not end after Файл > Выход")


def main():
    program = sys.argv[1]
    events = Events()
    environment = dict(os.environ, QT_QPA_PLATFORM="xcb")
    process = subprocess.Popen([program], env=environment)
    try:
        frame = application_frame(process, events)
        # The window gets the keyboard focus as a window manager would give it.
        window = subprocess.run(["xdotool", "search", "--sync", "--pid", str(process.pid), "--name", "^Mirvane$"],
                                check=True, capture_output=True, text=True).stdout.split()[0]
        subprocess.run(["xdotool", "windowfocus", "--sync", window], check=True)
        print("tree: roles, names and relations")
        display = check_tree(frame)
        print("calculator:")
        check_calculator(frame, display, events)
        print("formulas:")
        check_sheet(frame, events)
        print("plotter:")
        check_plotter(frame, events)
        code = close(frame, process)
        check(code == 0, "the program ended with %d" % code)
    except Failure as failure:
        print("FAILED: %s" % failure, file=sys.stderr)
        if process.poll() is None:
            process.send_signal(signal.SIGTERM)
            try:
                process.wait(timeout=10)
            except subprocess.TimeoutExpired:
                process.kill()
        return 1
    print("passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
