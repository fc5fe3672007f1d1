#!/usr/bin/python3
"""What Orca says while Mirvane is worked: the calculator sequence 1 2 + 3 = M+ / 0 =, the page
switches, "График 2" and the About box, read from Orca's debug log (its "SPEECH OUTPUT" lines).

Usage: orca_check.py PROGRAM WORK_DIR  (on run_on_accessibility_bus.sh)
Prints what Orca spoke after each step; fails when an expected phrase is not spoken in time.
"""

import os
import re
import shutil
import signal
import subprocess
import sys
import time

import pyatspi

import atspi_check as at

SPEECH_DEADLINE = 10.0  # seconds for Orca to speak after a step
ORCA_REFUSAL = 3.0  # seconds in which an Orca that will not run beside another one has ended
ORCA_WAIT = 240.0  # seconds to wait for another Orca on the machine to end
# A phrase Orca hands to speech, as its debug log records it: the quoted text, then the voice
# it is spoken with, right after the quote (Orca 43: "'text'{...}") or after a space (Orca 48:
# "'text' {...}"), or nothing.
SPOKEN = re.compile(r"SPEECH OUTPUT: '(.*?)' ?(?:\{|$)", re.MULTILINE)


class OrcaLog:
    def __init__(self, path):
        self.path = path
        self.read = 0

    def spoken(self):
        """The phrases spoken since the last call."""
        try:
            with open(self.path, encoding="utf-8", errors="replace") as log:
                log.seek(self.read)
                text = log.read()
                self.read = log.tell()
        except FileNotFoundError:
            return []
        return SPOKEN.findall(text)


def start_speech_dispatcher(work):
    """A speech server of this run only, speaking through its "dummy" module: Orca logs every
    phrase it hands over, and nothing needs a sound card."""
    config = os.path.join(work, "speechd")
    shutil.copytree("/etc/speech-dispatcher", config)
    conf = os.path.join(config, "speechd.conf")
    with open(conf, encoding="utf-8") as text:
        lines = [line for line in text.read().splitlines()
                 if not line.lstrip().startswith(("DefaultModule", "AudioOutputMethod"))]
    with open(conf, "w", encoding="utf-8") as text:
        text.write("\n".join(lines + ["DefaultModule dummy", 'AudioOutputMethod "libao"', ""]))
    socket = os.path.join(work, "speechd.sock")
    server = subprocess.Popen(["speech-dispatcher", "--run-single", "--timeout", "0", "--config-dir", config,
                               "--socket-path", socket, "--log-dir", work],
                              stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    return server, socket


def start_orca(work, events, socket):
    prefs = os.path.join(work, "orca-prefs")
    os.makedirs(prefs, exist_ok=True)
    log_path = os.path.join(work, "orca-debug.log")
    environment = dict(os.environ, SPEECHD_ADDRESS="unix_socket:" + socket)
    # Orca refuses to start while another Orca of the same user runs anywhere on the machine
    # (it says so and ends with 1), and --replace would kill that one, which may be another
    # test's: it is started again until the other has ended.
    output = os.path.join(work, "orca.out")
    waited_until = time.monotonic() + ORCA_WAIT
    while True:
        orca = subprocess.Popen(["orca", "--user-prefs", prefs, "--debug-file", log_path],
                                env=environment, stdout=open(output, "w"),
                                stderr=open(os.path.join(work, "orca.err"), "w"))
        try:
            orca.wait(timeout=ORCA_REFUSAL)
        except subprocess.TimeoutExpired:
            break
        if orca.returncode != 1 or time.monotonic() > waited_until:
            break
        print("  another Orca runs; starting Orca again", file=sys.stderr)
        time.sleep(2)
    log = OrcaLog(log_path)

    def ready():
        if orca.poll() is not None:
            raise at.Failure("Orca ended with %d" % orca.returncode)
        try:
            with open(log_path, encoding="utf-8", errors="replace") as text:
                return "SPEECH OUTPUT" in text.read()
        except FileNotFoundError:
            return False
    # Orca greets when it is up ("Экранный диктор включён" or its English text).
    events.wait("Orca's start", ready)
    return orca, log


def stop(*children):
    """Ends the processes a check started (those not yet ended), each given 10 s to go."""
    for child in children:
        if child is not None and child.poll() is None:
            child.send_signal(signal.SIGTERM)
            try:
                child.wait(timeout=10)
            except subprocess.TimeoutExpired:
                child.kill()


def expect_speech(events, log, what, phrases):
    """Waits until Orca has spoken each of `phrases` (substrings), in any order; returns all it said."""
    said = []

    def heard():
        said.extend(log.spoken())
        return all(any(phrase in line for line in said) for phrase in phrases)
    try:
        events.wait("Orca saying %s for %s" % (phrases, what), heard, SPEECH_DEADLINE)
    finally:
        print("  %-22s Orca: %s" % (what, " | ".join(said) if said else "(silence)"))
    return said


def main():
    program, work = sys.argv[1], sys.argv[2]
    events = at.Events()
    process = subprocess.Popen([program], env=dict(os.environ, QT_QPA_PLATFORM="xcb"))
    orca = None
    log = None
    speech, socket = start_speech_dispatcher(work)
    failures = []
    try:
        frame = at.application_frame(process, events)
        window = subprocess.run(["xdotool", "search", "--sync", "--pid", str(process.pid), "--name", "^Mirvane$"],
                                check=True, capture_output=True, text=True).stdout.split()[0]
        orca, log = start_orca(work, events, socket)
        subprocess.run(["xdotool", "windowfocus", "--sync", window], check=True)
        expect_speech(events, log, "window", ["Mirvane"])

        def step(what, action, phrases):
            action()
            try:
                expect_speech(events, log, what, phrases)
            except at.Failure:
                pass  # reported with the whole transcript below

        step("tab Калькулятор", lambda: at.click_on(at.page_tab(frame, "Калькулятор")), ["результат"])
        keys = {"1": "1", "2": "2", "3": "3", "0": "0", "+": "+, плюс", "=": "=, равно",
                "/": "/, разделить", "M+": "M+, прибавить к памяти"}
        buttons = {key: at.find(frame, name, [pyatspi.ROLE_PUSH_BUTTON])[0] for key, name in keys.items()}
        sequence = [("1", ["1"]), ("2", ["12"]), ("+", []), ("3", ["3"]), ("=", ["15"]),
                    ("M+", ["память M"]), ("/", []), ("0", ["0"]), ("=", ["Error: /0"])]
        for key, phrases in sequence:
            step("key " + key, lambda key=key: at.press(buttons[key]), phrases)
        step("tab Формулы", lambda: at.click_on(at.page_tab(frame, "Формулы")), ["лист формул 1"])
        step("tab Дискриминант", lambda: at.click_on(at.page_tab(frame, "Дискриминант")), ["a="])
        step("tab Графики", lambda: at.click_on(at.page_tab(frame, "Графики")), ["Графики функций"])
        step("График 2", lambda: at.press(at.find(frame, "График 2, построить", [pyatspi.ROLE_PUSH_BUTTON])[0]),
             ["y=x, x от -10 до 10"])
        # The About box, opened from the menu bar's "About": its rows are read as it opens.
        bar = next(node for node in at.walk(frame) if at.role(node) == pyatspi.ROLE_MENU_BAR)
        about = next(bar.getChildAtIndex(i) for i in range(bar.childCount) if bar.getChildAtIndex(i).name == "About")
        def open_menu(item):
            action = item.queryAction()
            names = [action.getName(i).lower() for i in range(action.nActions)]
            action.doAction(names.index("showmenu"))
        step("About", lambda: (open_menu(about), subprocess.run(["xdotool", "key", "--delay", "200", "Down", "Return"],
                                                               check=True)),
             ["5.0.1.5", "Dresvik Ltd.", "14.05.2001"])
        step("OK", lambda: subprocess.run(["xdotool", "key", "Return"], check=True), ["Mirvane"])
    except (at.Failure, StopIteration) as failure:
        print("FAILED: %s" % (failure or "an object not found"), file=sys.stderr)
        failures.append(str(failure))
    finally:
        stop(orca, process, speech)
    # Orca writes its debug file through a buffer, so a step's phrases may show up only with a
    # later step's; the whole transcript, complete once Orca has ended, is checked in order. A
    # short value may be heard as the display's text, which Orca reads with a full stop ("0."):
    # a busy Orca (seen on Debian 13) sometimes reads the display again instead of speaking the
    # change.
    transcript = SPOKEN.findall(open(log.path, encoding="utf-8", errors="replace").read()) if log else []
    expected = ["результат", "1", "12", "3", "15", "память M", "0", "Error: /0", "лист формул 1",
                "a=", "Графики функций", "y=x, x от -10 до 10", "About dialog",
                "Версия 5.0.1.5, Фирма Dresvik Ltd., Мой сайт www.dresvik.example, Дата 14.05.2001"]
    position = 0
    missing = []
    for phrase in expected:
        found = next((i for i in range(position, len(transcript)) if transcript[i] in (phrase, phrase + ".")
                      or transcript[i].startswith(phrase + " ")
                      or (len(phrase) > 2 and phrase in transcript[i])), None)
        if found is None:
            missing.append(phrase)
        else:
            position = found + 1
    print("transcript:", " | ".join(transcript))
    for phrase in missing:
        print("NOT SPOKEN (in order): %r" % phrase, file=sys.stderr)
    print("every expected phrase spoken in order" if not missing else "%d phrase(s) not spoken" % len(missing))
    return 1 if failures or missing else 0


if __name__ == "__main__":
    sys.exit(main())
