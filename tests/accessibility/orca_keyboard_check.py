#!/usr/bin/python3
"""A session worked from the keyboard alone, with Orca listening: typed keys reach the window
through the X server (xdotool), nothing is clicked and no AT-SPI action is used. Checks what Orca
says: the calculator's keys in Orca's flat review on the page's first visit, 12 + 3 = heard as 15,
a curve drawn and cleared on the plotter (the plot's curve count heard), sheet 5 reached with
Page Down (its title heard), x² − 3x + 1 solved with Enter and its roots heard.

Usage: orca_keyboard_check.py PROGRAM WORK_DIR  (on run_on_accessibility_bus.sh)
"""

import os
import signal
import subprocess
import sys

import atspi_check as at
import orca_check as orca

# Orca's flat review, desktop key layout: the current line, then the next one.
REVIEW_CURRENT_LINE = "KP_Up"
REVIEW_NEXT_LINE = "KP_Page_Up"
CALCULATOR_LINES = 8  # lines of the calculator page reviewed: the display and the rows of keys


def keys(*names):
    subprocess.run(["xdotool", "key", "--delay", "60"] + list(names), check=True)


def main():
    program, work = sys.argv[1], sys.argv[2]
    events = at.Events()
    process = subprocess.Popen([program], env=dict(os.environ, QT_QPA_PLATFORM="xcb"))
    speech, socket = orca.start_speech_dispatcher(work)
    reader = None
    log = None
    problems = []
    reviewed = []
    try:
        at.application_frame(process, events)
        window = subprocess.run(["xdotool", "search", "--sync", "--pid", str(process.pid), "--name", "^Mirvane$"],
                                check=True, capture_output=True, text=True).stdout.split()[0]
        reader, log = orca.start_orca(work, events, socket)
        subprocess.run(["xdotool", "windowfocus", "--sync", window], check=True)
        orca.expect_speech(events, log, "window", ["Mirvane"])

        def step(what, names, phrases):
            keys(*names)
            try:
                return orca.expect_speech(events, log, what, phrases)
            except at.Failure:
                return []  # reported with the whole transcript below

        # Дискриминант is in front with a= focused; Ctrl+Tab is the next page, Калькулятор, seen
        # for the first time: flat review from the display down through the rows of keys.
        step("Ctrl+Tab Калькулятор", ["ctrl+Tab"], ["результат"])
        reviewed += step("flat review", [REVIEW_CURRENT_LINE], ["результат"])
        for line in range(CALCULATOR_LINES):
            reviewed += step("next line %d" % (line + 1), [REVIEW_NEXT_LINE], [])
        step("1 2 + 3 =", ["1", "2", "plus", "3", "equal"], ["15"])
        step("Ctrl+Tab Графики", ["ctrl+Tab"], ["Графики функций"])
        step("Ctrl+2 График 2", ["ctrl+2"], ["кривых на графике: 1"])
        step("Ctrl+Delete Очистить", ["ctrl+Delete"], ["кривых на графике: 0"])
        step("Ctrl+Tab Формулы", ["ctrl+Tab"], ["лист формул 1"])
        step("Page Down ×4", ["Next", "Next", "Next", "Next"], ["лист формул 5"])
        step("Ctrl+Tab Дискриминант", ["ctrl+Tab"], ["a="])
        step("a=1 b=-3 c=1 Enter", ["ctrl+a", "1", "Tab", "ctrl+a", "minus", "3", "Tab", "ctrl+a", "1", "Return"], [])
        step("Tab to D=", ["Tab"], ["D="])
        step("Tab to x1=", ["Tab"], ["x1="])
        step("Tab to x2=", ["Tab"], ["x2="])
    except at.Failure as failure:
        problems.append(str(failure))
    finally:
        for child in (reader, process, speech):
            if child is not None and child.poll() is None:
                child.send_signal(signal.SIGTERM)
                try:
                    child.wait(timeout=10)
                except subprocess.TimeoutExpired:
                    child.kill()
    # Orca's debug file is written through a buffer: the whole transcript, complete once Orca has
    # ended, is what is checked.
    text = open(log.path, encoding="utf-8", errors="replace").read() if log else ""
    transcript = orca.SPOKEN.findall(text)
    print("transcript:", " | ".join(transcript))
    expected = ["15", "кривых на графике: 1", "кривых на графике: 0",
                "лист формул 5 — Тригонометрия: основные формулы", "2,61803398874989", "0,381966011250105"]
    position = 0
    for phrase in expected:
        found = next((i for i in range(position, len(transcript)) if phrase in transcript[i]), None)
        if found is None:
            problems.append("not spoken (in order): %r" % phrase)
        else:
            position = found + 1
    # The flat review of the calculator's first visit: each digit key said as an item of a line.
    review = " ".join(transcript[:transcript.index(next(t for t in transcript if "15" in t))]
                      if any("15" in t for t in transcript) else transcript)
    words = set(review.replace(",", " ").split())
    missing_keys = [digit for digit in "0123456789" if digit not in words]
    if missing_keys:
        problems.append("flat review of the calculator's first visit left out the keys %s" % " ".join(missing_keys))
    skipped = [line for line in text.splitlines() if "is not showing and visible" in line and "push button" in line]
    print("controls Orca found not showing and visible: %d" % len(skipped))
    for problem in problems:
        print("FAILED: " + problem, file=sys.stderr)
    print("every expected phrase spoken in order" if not problems else "%d problem(s)" % len(problems))
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
