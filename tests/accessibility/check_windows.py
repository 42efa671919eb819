#!/usr/bin/python3
"""The windows as a screen reader meets them.

Starts the program, as a user's desktop with a screen reader would, under
Xvfb with a session D-Bus and the accessibility bus (AT-SPI, which Orca and
the other screen readers read), and walks the accessible tree of the main
window and of the About window in both languages: every control that takes
the focus is checked against a table for its role, its name, its description
and the states that matter (read-only, checked), and so are the radio
buttons' groups, the lists' chosen entries and the category box's entry.
It then changes things as a screen reader's user does (the comment boxes,
the display formats, a unit chosen with the keyboard, the language) and
looks again; opens the About window from the menu and closes it with the
Escape key; and ends the program from its menu.

Usage: check_windows.py KOLVENA ZIRUDIZI_DBF

Each language is its own run: the program started without, then with,
English.ini beside it.
Every wait polls with a deadline; every process started here is ended.
"""

import os
import select
import shutil
import signal
import subprocess
import sys
import tempfile
import time

WAIT = 30.0  # seconds for any one thing to happen

NAME_TIP_CS = ("\n\nPro rychlý výběr klikni do pole\na stiskni počáteční písmeno.\n"
               "Opakovaný stisk vybere další položku.")
NAME_TIP_EN = ("\n\nIn behalf of quick selection click to\nfield and press first character.\n"
               "Repeated press selected next item.")

# The main window's controls that take the focus, as the window opens in
# each language: role, name, description, and states that must be there
# (a leading "!" for one that must not).
MAIN = {
    "cs": [
        ("radio button", "Česky", "", ["checked"]),
        ("radio button", "English", "", ["!checked"]),
        ("combo box", "Druh jednotek", "", []),
        ("check box", "Zobrazovat staré jednotky", "", ["!checked"]),
        ("list", "Převod z jednotky: název jednotky", "Název jednotky" + NAME_TIP_CS, []),
        ("list", "Převod z jednotky: značka jednotky", "Značka jednotky." + NAME_TIP_CS, []),
        ("list", "Na jednotku: název jednotky", "Název jednotky" + NAME_TIP_CS, []),
        ("list", "Na jednotku: značka jednotky", "Značka jednotky." + NAME_TIP_CS, []),
        ("text", "Převod z jednotky: vstupní hodnota", "Vstupní velikost", ["editable", "!read only"]),
        ("text", "Na jednotku: výsledek, normálně", "Výstupní velikost", ["read only", "!editable"]),
        ("check box", "Převod z jednotky: Zobrazit komentář jednotky", "", ["!checked"]),
        ("check box", "Na jednotku: Zobrazit komentář jednotky", "", ["!checked"]),
        ("radio button", "Normálně", "", ["checked"]),
        ("radio button", "Vědecky", "", ["!checked"]),
        ("radio button", "Zaokrouhleně", "", ["!checked"]),
        ("radio button", "Zlomek", "", ["!checked"]),
    ],
    "en": [
        ("radio button", "Česky", "", ["!checked"]),
        ("radio button", "English", "", ["checked"]),
        ("combo box", "Category units", "", []),
        ("check box", "Show old units", "", ["!checked"]),
        ("list", "Convert from unit: unit name", "Name unit" + NAME_TIP_EN, []),
        ("list", "Convert from unit: unit symbol", "Symbol unit" + NAME_TIP_EN, []),
        ("list", "To unit: unit name", "Name unit" + NAME_TIP_EN, []),
        ("list", "To unit: unit symbol", "Symbol unit" + NAME_TIP_EN, []),
        ("text", "Convert from unit: input value", "Input size", ["editable", "!read only"]),
        ("text", "To unit: result, normal", "Output size", ["read only", "!editable"]),
        ("check box", "Convert from unit: Show comment units", "", ["!checked"]),
        ("check box", "To unit: Show comment units", "", ["!checked"]),
        ("radio button", "Normal", "", ["checked"]),
        ("radio button", "Scientific", "", ["!checked"]),
        ("radio button", "Rounded", "", ["!checked"]),
        ("radio button", "Fraction", "", ["!checked"]),
    ],
}

TITLE = {"cs": "Kolvena od Tervolanu", "en": "Kolvena by Tervolan"}
ABOUT_TITLE = {"cs": "O programu Kolvena", "en": "About Kolvena"}
ABOUT_ITEM = {"cs": "O programu", "en": "About"}
ABOUT_KEY = {"cs": "a", "en": "a"}  # its access key, with Alt ("O progr&amu", "&About")
EXIT_ITEM = {"cs": "Konec", "en": "Exit"}
LANGUAGE_BUTTON = {"cs": "Česky", "en": "English"}
LANGUAGE_GROUP = "Jazyk/Language:"
FORMAT_GROUP = {"cs": "Formát zobrazení", "en": "Format indication"}
SIDES = {"cs": ("Převod z jednotky: ", "Na jednotku: "), "en": ("Convert from unit: ", "To unit: ")}
COMMENT = {"cs": "komentář jednotky", "en": "unit comment"}
SHOW_COMMENT = {"cs": "Zobrazit komentář jednotky", "en": "Show comment units"}
# Each format button and the name of the result field it shows.
FORMATS = {
    "cs": [("Vědecky", "výsledek, vědecky"), ("Zaokrouhleně", "výsledek, zaokrouhleně"),
           ("Zlomek", "výsledek, zlomek"), ("Normálně", "výsledek, normálně")],
    "en": [("Scientific", "result, scientific"), ("Rounded", "result, rounded"),
           ("Fraction", "result, fraction"), ("Normal", "result, normal")],
}
# The About window takes the focus with its one button.
ABOUT = [("push button", "OK", "", [])]

KEY_DOWN = 0xFF54    # X keysyms
KEY_ESCAPE = 0xFF1B
KEY_TAB = 0xFF09
ALT_MASK = 1 << 3    # Mod1

failures = []


def fail(message):
    failures.append(message)
    print("FAIL:", message, flush=True)


def check(condition, message):
    if not condition:
        fail(message)
    return condition


def poll(what, probe, timeout=WAIT):
    """probe() until it answers something true; the answer, or None after a
    failure naming what did not happen in time."""
    deadline = time.monotonic() + timeout
    last_error = None
    while True:
        try:
            answer = probe()
            if answer:
                return answer
        except Exception as error:  # a tree that is still being built
            last_error = error
        if time.monotonic() > deadline:
            fail(f"{what}: not within {timeout:.0f} s" + (f" ({last_error})" if last_error else ""))
            return None
        time.sleep(0.05)


# ---- The desktop: Xvfb, a session bus, the accessibility bus

class Desktop:
    def __init__(self, work):
        self.work = work
        self.processes = []
        self.log = open(os.path.join(work, "desktop.log"), "w")

    def _read_line(self, fd, what):
        data = b""
        deadline = time.monotonic() + WAIT
        while not data.endswith(b"\n"):
            left = deadline - time.monotonic()
            if left <= 0 or not select.select([fd], [], [], left)[0]:
                raise RuntimeError(f"{what} did not start")
            chunk = os.read(fd, 4096)
            if not chunk:
                raise RuntimeError(f"{what} ended at start")
            data += chunk
        os.close(fd)
        return data.decode().strip()

    def _start(self, argv, env, fd):
        process = subprocess.Popen(argv, env=env, pass_fds=(fd,), stdin=subprocess.DEVNULL,
                                   stdout=self.log, stderr=self.log, start_new_session=True)
        self.processes.append(process)
        os.close(fd)
        return process

    def start(self):
        runtime = os.path.join(self.work, "runtime")
        os.mkdir(runtime, 0o700)
        self.env = {
            "PATH": "/usr/bin:/bin",
            "HOME": self.work,
            "XDG_RUNTIME_DIR": runtime,
            "LANG": "C.UTF-8",
        }
        # The X server writes its display number once it takes clients.
        read, write = os.pipe()
        self._start(["Xvfb", "-displayfd", str(write), "-screen", "0", "1024x768x24",
                     "-nolisten", "tcp", "-noreset"], self.env, write)
        self.env["DISPLAY"] = ":" + self._read_line(read, "Xvfb")
        # The session bus, which starts the accessibility bus when asked.
        read, write = os.pipe()
        self._start(["dbus-daemon", "--session", "--nofork", "--nopidfile",
                     f"--print-address={write}"], self.env, write)
        self.env["DBUS_SESSION_BUS_ADDRESS"] = self._read_line(read, "dbus-daemon")
        # A screen reader is running, as Orca announces it.
        from gi.repository import Gio, GLib
        bus = Gio.DBusConnection.new_for_address_sync(
            self.env["DBUS_SESSION_BUS_ADDRESS"],
            Gio.DBusConnectionFlags.AUTHENTICATION_CLIENT | Gio.DBusConnectionFlags.MESSAGE_BUS_CONNECTION,
            None, None)
        for status in ("IsEnabled", "ScreenReaderEnabled"):
            bus.call_sync("org.a11y.Bus", "/org/a11y/bus", "org.freedesktop.DBus.Properties", "Set",
                          GLib.Variant("(ssv)", ("org.a11y.Status", status, GLib.Variant("b", True))),
                          None, Gio.DBusCallFlags.NONE, int(WAIT * 1000), None)
        bus.close_sync(None)
        # This process reads the tree as the screen reader does.
        os.environ.update(self.env)

    def stop(self):
        for process in reversed(self.processes):
            end_group(process)
        self.log.close()


def end_group(process):
    """Ends a process and everything it started in its session."""
    for sig, grace in ((signal.SIGTERM, 5.0), (signal.SIGKILL, 5.0)):
        try:
            os.killpg(process.pid, sig)
        except ProcessLookupError:
            pass
        try:
            process.wait(grace)
            # The group's other members (bus services) end with it.
            deadline = time.monotonic() + grace
            while group_alive(process.pid) and time.monotonic() < deadline:
                time.sleep(0.05)
            if not group_alive(process.pid):
                return
        except subprocess.TimeoutExpired:
            pass


def group_alive(pgid):
    try:
        os.killpg(pgid, 0)
        return True
    except ProcessLookupError:
        return False
    except PermissionError:
        return True


# ---- The accessible tree

def states_of(acc):
    import pyatspi
    return {pyatspi.stateToString(s) for s in acc.getState().getStates()}


def children(acc):
    for i in range(acc.childCount):
        child = acc.getChildAtIndex(i)
        if child is not None:
            yield child


def descendants(acc):
    """The controls below acc; the entries of lists and drop-down lists are
    their lists' own and are left out (list_entries reads them)."""
    for child in children(acc):
        yield child
        if child.getRoleName() not in ("list", "combo box"):
            yield from descendants(child)


def list_entries(acc):
    return [c.name for c in children(acc) if c.getRoleName() == "list item"]


def controls(window):
    """The controls of window that take the focus now: focusable and shown.
    The entries inside lists and drop-down lists are the lists' own."""
    found = []

    def walk(acc):
        for child in children(acc):
            role = child.getRoleName()
            st = states_of(child)
            if "focusable" in st and "showing" in st:
                found.append(child)
            if role not in ("list", "combo box", "menu bar"):
                walk(child)
    walk(window)
    return found


def find(window, role, name):
    """The control of that role and name, a shown one before a hidden one
    (the hidden twin of the other language bears the same name)."""
    found = [acc for acc in descendants(window) if acc.getRoleName() == role and acc.name == name]
    shown = [acc for acc in found if "showing" in states_of(acc)]
    return (shown or found or [None])[0]


def do_action(acc, names=("toggle", "press", "click")):
    action = acc.queryAction()
    for i in range(action.nActions):
        if action.getName(i).lower() in names:
            return action.doAction(i)
    fail(f"{acc.getRoleName()} {acc.name!r} offers none of the actions {names}")
    return False


def labelled_by(acc):
    import pyatspi
    for relation in acc.getRelationSet():
        if relation.getRelationType() == pyatspi.RELATION_LABELLED_BY:
            return [relation.getTarget(i).name for i in range(relation.getNTargets())]
    return []


def selected_entries(lst):
    """The rows a list reports as chosen, with the names of their entries."""
    table = lst.queryTable()
    rows = list(table.getSelectedRows())
    return [(row, table.getAccessibleAt(row, 0).name,
             "selected" in states_of(table.getAccessibleAt(row, 0))) for row in rows]


def check_window(window, expected, where):
    """Every control that takes the focus against the table, none missing and
    none more; each named, and no two alike."""
    got = controls(window)
    found = sorted((c.getRoleName(), c.name, c.description) for c in got)
    wanted = sorted((role, name, description) for role, name, description, _ in expected)
    if found != wanted:
        for item in sorted(set(wanted) - set(found)):
            fail(f"{where}: missing {item}")
        for item in sorted(set(found) - set(wanted)):
            fail(f"{where}: not in the table {item}")
    names = [c.name for c in got]
    check(all(names), f"{where}: a control without a name")
    check(len(set(names)) == len(names), f"{where}: two controls of one name: {names}")
    for role, name, _, wanted_states in expected:
        for c in got:
            if c.getRoleName() == role and c.name == name:
                st = states_of(c)
                for state in wanted_states:
                    if state.startswith("!"):
                        check(state[1:] not in st, f"{where}: {role} {name!r} is {state[1:]}")
                    else:
                        check(state in st, f"{where}: {role} {name!r} is not {state}")


def window_of(app, role, title):
    for child in children(app):
        if child.getRoleName() == role and child.name == title and "showing" in states_of(child):
            return child
    return None


# ---- One run of the program

class Program:
    def __init__(self, work, exe, table, english):
        self.dir = os.path.join(work, "english" if english else "czech")
        os.mkdir(self.dir)
        shutil.copy2(exe, os.path.join(self.dir, "kolvena"))
        shutil.copy2(table, os.path.join(self.dir, "Zirudizi.dbf"))
        if english:
            open(os.path.join(self.dir, "English.ini"), "w").close()
        self.language = "en" if english else "cs"
        self.process = None

    def start(self, env):
        child_env = dict(env, QT_QPA_PLATFORM="xcb")
        for name in ("ASAN_OPTIONS", "LSAN_OPTIONS", "UBSAN_OPTIONS"):
            if name in os.environ:
                child_env[name] = os.environ[name]
        self.log = open(os.path.join(self.dir, "kolvena.log"), "w")
        self.process = subprocess.Popen([os.path.join(self.dir, "kolvena")], cwd=self.dir, env=child_env,
                                        stdin=subprocess.DEVNULL, stdout=self.log, stderr=self.log,
                                        start_new_session=True)

    def app(self):
        import pyatspi
        desktop = pyatspi.Registry.getDesktop(0)
        for app in children(desktop):
            try:
                if app.get_process_id() == self.process.pid:
                    return app
            except Exception:
                pass
        return None

    def stop(self):
        if self.process:
            end_group(self.process)
            self.log.close()
            log = open(os.path.join(self.dir, "kolvena.log")).read().strip()
            if log:
                print(f"kolvena ({self.language}) said:\n{log}", flush=True)


def main_ready(program, language):
    """The main window once start-up has filled it: the source lists show a
    chosen unit."""
    app = program.app()
    window = app and window_of(app, "frame", TITLE[language])
    if not window:
        return None
    source = find(window, "list", SIDES[language][0] + MAIN[language][4][1].split(": ", 1)[1])
    if source and "showing" in states_of(source) and source.childCount > 0 and selected_entries(source):
        return window
    return None


def check_main(program, window, language, where):
    check_window(window, MAIN[language], where)
    # The language buttons are labelled by their group's caption, the format
    # buttons by their group box.
    for name in ("Česky", "English"):
        button = find(window, "radio button", name)
        if check(button is not None, f"{where}: no radio button {name}"):
            check(labelled_by(button) == [LANGUAGE_GROUP],
                  f"{where}: radio button {name} labelled by {labelled_by(button)}")
    for name, _ in FORMATS[language]:
        button = find(window, "radio button", name)
        if check(button is not None, f"{where}: no radio button {name}"):
            check(labelled_by(button) == [FORMAT_GROUP[language]],
                  f"{where}: radio button {name} labelled by {labelled_by(button)}")
            check(button.parent.name == FORMAT_GROUP[language], f"{where}: {name} outside its group")
    # The category box: named by its caption, its entry as its text; the
    # entry is the one its list holds as chosen.
    box = [c for c in controls(window) if c.getRoleName() == "combo box"][0]
    text = box.queryText().getText(0, -1)
    check(text != "" and text != box.name, f"{where}: the category box reads {text!r}")
    check(labelled_by(box) == [box.name], f"{where}: the category box labelled by {labelled_by(box)}")
    entries = [name for lst in children(box) for name in list_entries(lst)]
    check(text in entries, f"{where}: the category box's entry {text!r} is none of its list's")
    # Each side's name and symbol lists report the same chosen unit, the one
    # whose symbol stands beside the value fields.
    for side in SIDES[language]:
        names = find(window, "list", side + MAIN[language][4][1].split(": ", 1)[1])
        symbols = find(window, "list", side + MAIN[language][5][1].split(": ", 1)[1])
        chosen_name, chosen_symbol = selected_entries(names), selected_entries(symbols)
        check(len(chosen_name) == 1 and chosen_name[0][2] and chosen_name[0][1],
              f"{where}: {names.name!r} reports {chosen_name}")
        check(len(chosen_symbol) == 1 and chosen_symbol[0][2] and chosen_symbol[0][1],
              f"{where}: {symbols.name!r} reports {chosen_symbol}")
        check(chosen_name[:1] and chosen_symbol[:1] and chosen_name[0][0] == chosen_symbol[0][0],
              f"{where}: {side}lists on different units: {chosen_name} {chosen_symbol}")
    symbol_labels = [c.name for c in children(find_client(window)) if c.getRoleName() == "label"]
    left = selected_entries(find(window, "list", SIDES[language][0] + MAIN[language][5][1].split(": ", 1)[1]))
    check(left[:1] and left[0][1] in symbol_labels, f"{where}: the chosen symbol {left} is not shown beside the input")


def find_client(window):
    """The window's client area (the filler below the menu bar)."""
    for child in children(window):
        if child.getRoleName() != "menu bar":
            return child
    return window


def check_interaction(program, window, language, where):
    """What a screen reader's user changes: the comment boxes, the formats,
    a unit chosen with the keyboard."""
    source, target = SIDES[language]
    for side in (source, target):
        do_action(find(window, "check box", side + SHOW_COMMENT[language]))
    expected = MAIN[language] + [("text", source + COMMENT[language], "", ["read only", "!editable"]),
                                 ("text", target + COMMENT[language], "", ["read only", "!editable"])]
    for i, (role, name, description, _) in enumerate(expected):
        if role == "check box" and name.endswith(SHOW_COMMENT[language]):
            expected[i] = (role, name, description, ["checked"])
    poll(f"{where}: the comment boxes shown",
         lambda: find(window, "text", source + COMMENT[language]) is not None
         and "showing" in states_of(find(window, "text", source + COMMENT[language]))
         and "showing" in states_of(find(window, "text", target + COMMENT[language])))
    check_window(window, expected, where + " with the comments")
    result = target + FORMATS[language][-1][1]
    for button, field in FORMATS[language]:
        do_action(find(window, "radio button", button))
        shown = poll(f"{where}: {button} shows its result field",
                     lambda: [c.name for c in controls(window) if c.getRoleName() == "text"
                              and c.name.startswith(target) and "read only" in states_of(c)
                              and not c.name.endswith(COMMENT[language])] == [target + field])
        check(shown, f"{where}: after {button} the result fields shown are "
                     f"{[c.name for c in controls(window) if c.getRoleName() == 'text']}")
        check("checked" in states_of(find(window, "radio button", button)), f"{where}: {button} not checked")
    check(find(window, "text", result) is not None, f"{where}: no result field {result!r}")
    # A unit chosen with the Down key in the source name list: both source
    # lists report it.
    names = find(window, "list", source + MAIN[language][4][1].split(": ", 1)[1])
    symbols = find(window, "list", source + MAIN[language][5][1].split(": ", 1)[1])
    before = selected_entries(names)[0][0]
    # The list is reached as the keyboard reaches it: from the category box,
    # past the checked language button.
    box = [c for c in controls(window) if c.getRoleName() == "combo box"][0]
    check(box.queryComponent().grabFocus(), f"{where}: the category box takes no focus")
    poll(f"{where}: the category box takes the focus", lambda: "focused" in states_of(box))
    press(KEY_TAB)
    press(KEY_TAB)
    poll(f"{where}: the name list takes the focus", lambda: "focused" in states_of(names))
    press(KEY_DOWN)
    poll(f"{where}: the Down key chooses the next unit",
         lambda: selected_entries(names)[0][0] == before + 1 and selected_entries(symbols)[0][0] == before + 1)
    # Back to the window as it opened.
    for side in (source, target):
        do_action(find(window, "check box", side + SHOW_COMMENT[language]))
    poll(f"{where}: the comment boxes hidden", lambda: find(window, "text", source + COMMENT[language]) is None
         or "showing" not in states_of(find(window, "text", source + COMMENT[language])))


def press(keysym, modifiers=0):
    """A key as the keyboard gives it, to the window that has the focus."""
    from gi.repository import Atspi
    if modifiers:
        Atspi.generate_keyboard_event(modifiers, None, Atspi.KeySynthType.LOCKMODIFIERS)
    try:
        Atspi.generate_keyboard_event(keysym, None, Atspi.KeySynthType.SYM)
    finally:
        if modifiers:
            Atspi.generate_keyboard_event(modifiers, None, Atspi.KeySynthType.UNLOCKMODIFIERS)


def check_about(program, main_window, language, where):
    """Opens the About window from the menu with its access key (a menu
    item's action would wait for the modal window), checks it, and closes it
    with the Escape key."""
    item = find(main_window, "menu item", ABOUT_ITEM[language])
    if not check(item is not None, f"{where}: no menu item {ABOUT_ITEM[language]!r}"):
        return
    poll(f"{where}: the main window is active", lambda: "active" in states_of(main_window))
    press(ord(ABOUT_KEY[language]), ALT_MASK)
    app = program.app()
    about = poll(f"{where}: the About window opens", lambda: window_of(app, "dialog", ABOUT_TITLE[language]))
    if not about:
        print("windows:", [(c.getRoleName(), c.name) for c in children(app)], flush=True)
        return
    check_window(about, ABOUT, where)
    button = find(about, "push button", "OK")
    poll(f"{where}: the OK button has the focus", lambda: "focused" in states_of(button))
    press(KEY_ESCAPE)
    poll(f"{where}: Escape closes the About window",
         lambda: window_of(app, "dialog", ABOUT_TITLE[language]) is None)


def run(work, exe, table, desktop, english):
    program = Program(work, exe, table, english)
    language = program.language
    other = "cs" if english else "en"
    try:
        program.start(desktop.env)
        window = poll(f"the main window in {language}", lambda: main_ready(program, language))
        if not window:
            return
        check_main(program, window, language, f"main window ({language})")
        check_about(program, window, language, f"About window ({language})")
        if not english:
            check_interaction(program, window, language, f"main window ({language})")
            # The language switch renames the controls.
            do_action(find(window, "radio button", LANGUAGE_BUTTON[other]))
            window = poll(f"the main window in {other}", lambda: main_ready(program, other))
            if not window:
                return
            check_main(program, window, other, f"main window switched to {other}")
            check_about(program, window, other, f"About window ({other})")
            language = other
        # Ended from its menu, the program ends at once and well.
        do_action(find(window, "menu item", EXIT_ITEM[language]), ("press", "click", "toggle"))
        try:
            code = program.process.wait(WAIT)
            check(code == 0, f"kolvena ({program.language}) ended with {code}")
        except subprocess.TimeoutExpired:
            fail(f"kolvena ({program.language}) did not end from its menu")
    finally:
        program.stop()


def main():
    if len(sys.argv) != 3:
        print(__doc__)
        return 2
    exe, table = (os.path.abspath(a) for a in sys.argv[1:])
    work = tempfile.mkdtemp(prefix="kolvena-a11y-")
    desktop = Desktop(work)
    try:
        desktop.start()
        import pyatspi  # noqa: F401  (after the bus addresses are known)
        for english in (False, True):
            run(work, exe, table, desktop, english)
    except Exception as error:
        fail(f"{type(error).__name__}: {error}")
        raise
    finally:
        desktop.stop()
        shutil.rmtree(work, ignore_errors=True)
    print(f"{'accessibility: all checks passed' if not failures else f'{len(failures)} checks failed'}")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
