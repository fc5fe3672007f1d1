#!/usr/bin/python3
"""A session worked from the keyboard alone, with Orca listening: typed keys reach the window
through the X server (xdotool), nothing is clicked and no AT-SPI action is used. Checks what Orca
says: the calculator's keys in Orca's flat review on the page's first visit (after a flat review
of the start page), 12 + 3 = heard as 15, the memory's "M" heard as M+ sets it and MC clears it,
a curve drawn and cleared on the plotter and one added with "График 1" (the plot's curve count
heard), sheet 5 reached with Page Down (its title heard), x² − 3x + 1 solved with Enter and its
roots heard as Tab reaches them.

Usage: orca_keyboard_check.py PROGRAM WORK_DIR SHEET_FOLDER  (on run_on_accessibility_bus.sh)
"""

import os
import re
import subprocess
import sys

import atspi_check as at
import orca_check as orca

# Orca's flat review, desktop key layout: the current line, then the next one.
REVIEW_CURRENT_LINE = "KP_Up"
REVIEW_NEXT_LINE = "KP_Page_Up"
CALCULATOR_LINES = 6  # lines reviewed after the display's: the rows of keys and beyond
# What Orca hands to speech, as its debug log records it (see orca_check.SPOKEN; a flat review
# line's voice is given as a list).
SPOKEN = re.compile(r"SPEECH OUTPUT: '(.*?)' ?(?:\{|\[|$)", re.MULTILINE)
# One flat review command in Orca's debug log, from its handler to the end of the key's handling.
REVIEW_COMMAND = re.compile(r"Handler is (?:Speak the current flat review line|Move flat review to the beginning "
                            r"of the next line)(.*?)\^\^\^\^\^ CONSUME", re.DOTALL)


def keys(*names):
    subprocess.run(["xdotool", "key", "--delay", "60"] + list(names), check=True)


def main():
    program, work, sheets = sys.argv[1], sys.argv[2], sys.argv[3]
    events = at.Events()
    speech, socket = orca.start_speech_dispatcher(work)
    reader = None
    log = None
    process = None
    problems = []
    try:
        # Orca runs before the program starts, as on a blind user's desktop: it hears the
        # program's events from the start, those of the pages built while hidden among them.
        reader, log = orca.start_orca(work, events, socket)
        process = subprocess.Popen([program, sheets], env=dict(os.environ, QT_QPA_PLATFORM="xcb"))
        at.application_frame(process, events)
        window = subprocess.run(["xdotool", "search", "--sync", "--pid", str(process.pid), "--name", "^Mirvane$"],
                                check=True, capture_output=True, text=True).stdout.split()[0]
        subprocess.run(["xdotool", "windowfocus", "--sync", window], check=True)
        orca.expect_speech(events, log, "window", ["Mirvane"])

        def step(what, names, phrases):
            keys(*names)
            try:
                return orca.expect_speech(events, log, what, phrases)
            except at.Failure:
                return []  # reported with the whole transcript below

        # Дискриминант is in front with a= focused: one flat review there (a reader who has
        # reviewed a page before keeps what it saw of the others). Ctrl+Tab is the next page,
        # Калькулятор, seen for the first time: flat review from the display down through the
        # rows of keys.
        step("flat review Дискриминант", [REVIEW_CURRENT_LINE], [])
        step("Ctrl+Tab Калькулятор", ["ctrl+Tab"], ["результат"])
        step("flat review", [REVIEW_CURRENT_LINE], [])
        for line in range(CALCULATOR_LINES):
            step("next line %d" % (line + 1), [REVIEW_NEXT_LINE], [])
        step("1 2 + 3 =", ["1", "2", "plus", "3", "equal"], ["15"])
        step("Ctrl+P M+", ["ctrl+p"], ["память M"])
        step("Ctrl+L MC", ["ctrl+l"], [])
        step("Ctrl+Tab Графики", ["ctrl+Tab"], ["Графики функций"])
        step("Ctrl+2 График 2", ["ctrl+2"], ["кривых на графике: 1"])
        step("Ctrl+Delete Очистить", ["ctrl+Delete"], ["кривых на графике: 0"])
        step("Ctrl+1 График 1", ["ctrl+1"], ["кривых на графике: 1"])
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
        orca.stop(reader, process, speech)
    # Orca's debug file is written through a buffer: the whole transcript, complete once Orca has
    # ended, is what is checked.
    text = open(log.path, encoding="utf-8", errors="replace").read() if log else ""
    transcript = SPOKEN.findall(text)
    print("transcript:", " | ".join(transcript))
    # The display is named "результат, память M" while the memory holds a number, "результат"
    # again once it is cleared.
    # Said alone, not as a part of another phrase; a screen reader may follow the name with the
    # control's role (Orca 48 reads a focused control out again when its name changes).
    EXACT = {"результат"}
    expected = ["15", "результат, память M", "результат",
                "кривых на графике: 1", "кривых на графике: 0", "кривых на графике: 1",
                "лист формул 5 — Тригонометрия: основные формулы", "2,61803398874989", "0,381966011250105"]
    position = 0
    for phrase in expected:
        found = next((i for i in range(position, len(transcript))
                      if phrase == transcript[i] or transcript[i].startswith(phrase + " ")
                      or (phrase not in EXACT and phrase in transcript[i])), None)
        if found is None:
            problems.append("not spoken (in order): %r" % phrase)
        else:
            position = found + 1
    # The flat review of the calculator's first visit: what Orca said inside its flat review
    # commands, each digit key said as an item of a line.
    commands = [SPOKEN.findall(command) for command in REVIEW_COMMAND.findall(text)]
    print("flat review of Дискриминант:", " | ".join(commands[0] if commands else []))
    review = [phrase for command in commands[1:] for phrase in command]
    print("flat review of Калькулятор:", " | ".join(review))
    words = set(" ".join(review).split())
    missing_keys = [digit for digit in "0123456789" if digit not in words]
    if missing_keys:
        problems.append("flat review of the calculator's first visit left out the keys %s" % " ".join(missing_keys))
    skipped = [line.split("INFO: ")[-1] for line in text.splitlines() if "is not showing and visible" in line]
    print("Orca found not showing and visible:", "; ".join(sorted(set(skipped))))
    for problem in problems:
        print("FAILED: " + problem, file=sys.stderr)
    print("every expected phrase spoken in order" if not problems else "%d problem(s)" % len(problems))
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
