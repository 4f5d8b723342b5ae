#!/usr/bin/python3
"""Reads the running program's window over AT-SPI the way a screen reader does, converts 255 to
base 8 with real key presses and the Result button's action, and checks what can be read back,
in the main window, in the explanation that F1 opens, and in the self-check that F2 opens (its
window, its topic «Тема», its table and its verdict «Висновок»).

Prints, for every control, what a screen reader would announce: role, name, state and text.
Exits non-zero at the first mismatch.
"""

import argparse
import subprocess
import sys
import time
import warnings

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402

# Its replacement, get_name, is hidden behind the accessible's own get_name in Python.
warnings.filterwarnings("ignore", "Atspi.Action.get_action_name is deprecated")

NUMBER = "Введіть десяткове число"
BASE = "Введіть систему числення"
RESULT = "Результат переведення"
TRACE = "Результат послідовного ділення"
TITLE = "Переведення чисел з 10-ої системи числення в довільну"

# Role and name of each control, in the order a reader walking the window meets them.
CONTROLS = [
    ("Label1", "label", NUMBER),
    ("Edit1", "text", NUMBER),
    ("Label2", "label", BASE),
    ("Edit3", "text", BASE),
    ("Label3", "label", RESULT),
    ("Edit2", "text", RESULT),
    ("Button1", "push button", "Результат"),
    ("Button2", "push button", "Чистити"),
    ("Button3", "push button", "Вихід"),
    ("Label4", "label", TRACE),
    ("Memo1", "text", TRACE),
]

LABELLED_BY = {"Edit1": "Label1", "Edit3": "Label2", "Edit2": "Label3", "Memo1": "Label4"}

WARNING_FOR_A_LETTER = (
    "Веденный символ не является цифрой \n\r      нужно повторить ввод !!!     "
)

TRACE_255_IN_8 = [
    "255     31      7     ",
    "31      3       7     ",
    "3       0       3     ",
]


EXPLANATION_TITLE = "Пояснення: 255 → система 8"
EXPLANATION_TABLE = "Ділення крок за кроком"
EXPLANATION_HEADER = ["Крок", "Ділене", "Дільник", "Частка", "Остача", "Цифра", "Розряд"]
EXPLANATION_ROWS = [
    ["1", "255", "8", "31", "7", "7", "0"],
    ["2", "31", "8", "3", "7", "7", "1"],
    ["3", "3", "8", "0", "3", "3", "2"],
]
EXPLANATION_LINES = [
    "Можна зупинитися на кроці 2: частка 3 менша за основу 8 і стає першою цифрою.",
    "Цифри від останнього ділення до першого: 3₂ 7₁ 7₀",
    "Результат: 377",
    "Перевірка: 3·8² + 7·8¹ + 7·8⁰ = 192 + 56 + 7 = 255",
    "Схема Горнера: 3 → 3·8 + 7 = 31 → 31·8 + 7 = 255",
]
TASK_ROW_CAPTIONS = ["Число", "з основи", "в основу"]
TASK_ROW_FIELDS = [("Число", "255"), ("З основи", "10"), ("В основу", "8")]
EXPLANATION_BUTTONS = ["Копіювати таблицю", "Зберегти PDF…", "Перевір себе", "Закрити"]


class Mismatch(Exception):
    pass


def expect(what, actual, expected):
    if actual != expected:
        raise Mismatch(f"{what}: expected {expected!r}, read {actual!r}")


def wait_for(what, probe, timeout=20.0):
    """Polls probe until it returns something true; the program answers asynchronously."""
    deadline = time.monotonic() + timeout
    last = None
    while time.monotonic() < deadline:
        try:
            last = probe()
        except GLib.Error as error:
            # An object the program has just destroyed (a dismissed box) still shows up in a
            # listing for a moment; reading it fails, and the next poll sees the new tree.
            last = error
        else:
            if last:
                return last
        time.sleep(0.1)
    raise Mismatch(f"timed out waiting for {what} (last read {last!r})")


def find_application(pid):
    def probe():
        desktop = Atspi.get_desktop(0)
        for i in range(desktop.get_child_count()):
            app = desktop.get_child_at_index(i)
            if app is not None and app.get_process_id() == pid:
                return app
        return None

    app = wait_for(f"the application of process {pid} on the accessibility bus", probe, 30.0)
    # Every read below must reach the program, not a copy cached on this side of the bus.
    app.set_cache_mask(Atspi.Cache.NONE)
    return app


def children(accessible):
    return [accessible.get_child_at_index(i) for i in range(accessible.get_child_count())]


def find_window(app):
    def probe():
        for child in children(app):
            if child is not None and child.get_name() == TITLE:
                return child
        return None

    return wait_for("the main window", probe)


def states(accessible):
    return {state.value_nick for state in accessible.get_state_set().get_states()}


def text_of(accessible):
    if "Text" not in accessible.get_interfaces():
        return None
    return accessible.get_text(0, accessible.get_character_count())


def announce(accessible):
    """What a screen reader says on landing on a control."""
    parts = [accessible.get_role_name(), f'"{accessible.get_name()}"']
    if "enabled" not in states(accessible):
        parts.append("unavailable")
    text = text_of(accessible)
    if text is not None:
        lines = text.split("\n")
        parts.append(f"text: {lines!r}" if len(lines) > 1 else f"text: {text!r}")
    return " ".join(parts)


def read_controls(window):
    controls = {}
    found = [child for child in children(window) if child is not None]
    expect(
        "controls of the window",
        [(c.get_role_name(), c.get_name()) for c in found],
        [(role, name) for _, role, name in CONTROLS],
    )
    for (control, _, _), accessible in zip(CONTROLS, found):
        controls[control] = accessible
    return controls


def labelled_by(accessible):
    labels = []
    for relation in accessible.get_relation_set():
        if relation.get_relation_type() == Atspi.RelationType.LABELLED_BY:
            labels += [relation.get_target(i) for i in range(relation.get_n_targets())]
    return labels


def print_announcements(heading, controls):
    print(heading)
    for control, _, _ in CONTROLS:
        print(f"  {control}: {announce(controls[control])}")
    sys.stdout.flush()


def xdotool(*args):
    return subprocess.run(
        ["xdotool", *args], check=True, capture_output=True, text=True
    ).stdout.split()


def give_keyboard_to(pid):
    """Xvfb runs no window manager: the reader's session would have given the window focus."""
    windows = xdotool("search", "--sync", "--onlyvisible", "--pid", str(pid))
    xdotool("windowfocus", "--sync", windows[0])


def type_into(control, name, keys):
    if not control.grab_focus():
        raise Mismatch(f"{name} refused the focus")
    wait_for(f"the focus in {name}", lambda: "focused" in states(control))
    xdotool("type", "--delay", "30", keys)
    wait_for(f"{keys!r} in {name}", lambda: text_of(control) == keys)


def press(control, name):
    names = [control.get_action_name(i) for i in range(control.get_n_actions())]
    if "Press" not in names:
        raise Mismatch(f"{name} offers no Press action, only {names!r}")
    control.do_action(names.index("Press"))


def find_alert(app):
    def probe():
        for child in children(app):
            if child is not None and child.get_role_name() == "alert":
                return child
        return None

    return wait_for("a box announced as an alert", probe)


def descendants(accessible):
    for child in children(accessible):
        if child is not None:
            yield child
            yield from descendants(child)


def read_warning_for_a_letter(app, controls):
    """A letter typed after the number brings up the warning, which is read and then dismissed
    with its OK button's action, as a screen reader user would."""
    edit1 = controls["Edit1"]
    if not edit1.grab_focus():
        raise Mismatch("Edit1 refused the focus")
    wait_for("the focus in Edit1", lambda: "focused" in states(edit1))
    xdotool("key", "End")
    xdotool("type", "a")
    alert = find_alert(app)
    # What is on screen is what gets spoken; the icon is a label without a name.
    shown = [c for c in descendants(alert) if "showing" in states(c)]
    texts = [c.get_name() for c in shown if c.get_role_name() == "label" and c.get_name()]
    buttons = [c for c in shown if c.get_role_name() == "push button"]
    print(f'Warning box: {alert.get_role_name()} "{alert.get_name()}"')
    for text in texts:
        print(f"  label {text!r}")
    for button in buttons:
        print(f"  {announce(button)}")
    sys.stdout.flush()
    expect("title of the warning", alert.get_name(), "Warning")
    # A carriage return is neither shown nor spoken, so the box may leave it out.
    expect("texts of the warning", [t.replace("\r", "") for t in texts],
           [WARNING_FOR_A_LETTER.replace("\r", "")])
    expect("buttons of the warning", [b.get_name() for b in buttons], ["OK"])
    press(buttons[0], "OK")
    wait_for("the warning to go", lambda: not any(
        c is not None and c.get_role_name() == "alert" for c in children(app)))
    wait_for("Edit1 to drop the letter", lambda: text_of(edit1) == "255")


def find_explanation(app):
    def probe():
        for child in children(app):
            if child is not None and child.get_name() == EXPLANATION_TITLE:
                return child
        return None

    return wait_for("the explanation window", probe)


def read_explanation(app, pid):
    """F1 in the main window opens the explanation of the last Result; a reader finds the table
    with its header and rows, the lines below it and its buttons."""
    give_keyboard_to(pid)
    xdotool("key", "F1")
    window = find_explanation(app)
    expect("role of the explanation", window.get_role_name(), "frame")
    shown = [c for c in descendants(window) if "showing" in states(c)]
    tables = [c for c in shown if c.get_role_name() == "table"]
    expect("tables in the explanation", [t.get_name() for t in tables], [EXPLANATION_TABLE])
    table = tables[0]
    columns = table.get_n_columns()
    header = [table.get_column_header(i).get_name() for i in range(columns)]
    rows = [
        [table.get_accessible_at(r, c).get_name() for c in range(columns)]
        for r in range(table.get_n_rows())
    ]
    labels = [c.get_name() for c in shown if c.get_role_name() == "label"]
    buttons = [c.get_name() for c in shown if c.get_role_name() == "push button"]
    print(f'Explanation: {window.get_role_name()} "{window.get_name()}"')
    print(f'  table "{table.get_name()}", {len(rows)} rows: {header!r}')
    for row in rows:
        print(f"    {row!r}")
    for label in labels:
        print(f"  label {label!r}")
    for button in buttons:
        print(f'  push button "{button}"')
    sys.stdout.flush()
    expect("header of the table", header, EXPLANATION_HEADER)
    expect("rows of the table", rows, EXPLANATION_ROWS)
    expect("lines of the explanation", labels, TASK_ROW_CAPTIONS + EXPLANATION_LINES)
    expect("buttons of the explanation", buttons, EXPLANATION_BUTTONS)
    fields = [c for c in shown if c.get_role_name() == "text"]
    expect("the task row", [(f.get_name(), text_of(f)) for f in fields], TASK_ROW_FIELDS)
    # The window opens in the task row; the tabs turn from the table, three Tabs on.
    wait_for("the focus in Число", lambda: "focused" in states(fields[0]))
    xdotool("key", "Tab", "Tab", "Tab")
    read_staircase(window)
    read_task_row(window, {f.get_name(): f for f in fields})


PLACES_NAME = "Розряди"
PLACES_DESCRIPTION = "Цифри 2 5 5, розряди 2 1 0: 2·8² = 128; 5·8¹ = 40; 5·8⁰ = 5; разом 173"
GROUPS_NAME = "Групи"
GROUPS_DESCRIPTION = ("Кожна цифра по 3: 2 → 010, 5 → 101, 5 → 101; Групи по 4 справа наліво: "
                      "1010 1101 → A D")
DIGIT_ERROR = "Цифра «\u20689\u2069» не належить системі з основою 8 (символ 4)."


def retype(field, name, keys):
    if not field.grab_focus():
        raise Mismatch(f"{name} refused the focus")
    wait_for(f"the focus in {name}", lambda: "focused" in states(field))
    xdotool("key", "ctrl+a")
    xdotool("type", "--delay", "30", keys)
    wait_for(f"{keys!r} in {name}", lambda: text_of(field) == keys)


def drawing_named(window, name):
    def probe():
        for child in descendants(window):
            if child.get_role_name() == "image" and child.get_name() == name:
                return child
        return None

    return wait_for(f"the drawing {name}", probe)


def read_task_row(window, fields):
    """The learner types a task of their own into the row: a number in base 8 to decimal brings
    the drawing of its places, a digit too large the one message «Помилка», and base 16 the
    groups."""
    retype(fields["З основи"], "З основи", "8")
    retype(fields["В основу"], "В основу", "10")
    wait_for("the title of the task", lambda: window.get_name()
             == "Пояснення: 255 (система 8) → система 10")
    places = drawing_named(window, PLACES_NAME)
    print(f'  task row 255 from 8 to 10: image "{places.get_name()}": '
          f'{places.get_description()!r}')
    expect("description of the places", places.get_description(), PLACES_DESCRIPTION)

    number = fields["Число"]
    number.grab_focus()
    wait_for("the focus in Число", lambda: "focused" in states(number))
    xdotool("key", "End")
    xdotool("type", "9")

    def error():
        for child in descendants(window):
            if child.get_role_name() == "label" and child.get_name() == "Помилка":
                return child
        return None

    said = wait_for("«Помилка»", error)
    print(f'  label "{said.get_name()}": {said.get_description()!r}')
    expect("the message of «Помилка»", said.get_description(), DIGIT_ERROR)
    xdotool("key", "BackSpace")
    wait_for("«Помилка» to go", lambda: error() is None)

    retype(fields["В основу"], "В основу", "16")
    groups = drawing_named(window, GROUPS_NAME)
    print(f'  task row 255 from 8 to 16: image "{groups.get_name()}": '
          f'{groups.get_description()!r}')
    expect("description of the groups", groups.get_description(), GROUPS_DESCRIPTION)
    sys.stdout.flush()


STAIRCASE_NAME = "Ділення кутом"
STAIRCASE_DESCRIPTION = ("255 : 8 = 31, остача 7; 31 : 8 = 3, остача 7; 3 : 8 = 0, остача 3; "
                         "цифри знизу вгору: 377")


SHORT_ENDING = "Закінчити, коли частка менша за основу"
SHORT_DESCRIPTION = ("255 : 8 = 31, остача 7; 31 : 8 = 3, остача 7; частка 3 — перша цифра; "
                     "цифри знизу вгору: 377")


def toggle(control, name):
    names = [control.get_action_name(i) for i in range(control.get_n_actions())]
    if "Toggle" not in names:
        raise Mismatch(f"{name} offers no Toggle action, only {names!r}")
    control.do_action(names.index("Toggle"))


def read_staircase(window):
    """The drawing of the divisions, on the tab beside the table, is a named image whose
    description says the divisions in words; the check box under it ends the division at the
    quotient smaller than the base, and the description follows."""
    tabs = [c for c in descendants(window)
            if c.get_role_name() == "page tab" and c.get_name() == STAIRCASE_NAME]
    expect("tab of the drawing", len(tabs), 1)
    # Ctrl+Tab turns the page of the tab widget that holds the focus (the table).
    xdotool("key", "ctrl+Tab")

    def shown_drawing():
        for child in descendants(window):
            if (child.get_role_name() == "image" and child.get_name() == STAIRCASE_NAME
                    and "showing" in states(child)):
                return child
        return None

    drawing = wait_for("the drawing to show", shown_drawing)
    print(f'  {drawing.get_role_name()} "{drawing.get_name()}": {drawing.get_description()!r}')
    sys.stdout.flush()
    expect("description of the drawing", drawing.get_description(), STAIRCASE_DESCRIPTION)

    boxes = [c for c in descendants(window)
             if c.get_role_name() == "check box" and "showing" in states(c)]
    expect("check boxes under the drawing", [b.get_name() for b in boxes], [SHORT_ENDING])
    box = boxes[0]
    expect("the box at first", "checked" in states(box), False)
    toggle(box, SHORT_ENDING)
    wait_for("the box to be checked", lambda: "checked" in states(box))
    wait_for("the short description",
             lambda: drawing.get_description() == SHORT_DESCRIPTION)
    print(f'  check box "{box.get_name()}" checked: {drawing.get_description()!r}')
    toggle(box, SHORT_ENDING)
    wait_for("the full description again",
             lambda: drawing.get_description() == STAIRCASE_DESCRIPTION)
    sys.stdout.flush()
    xdotool("key", "ctrl+shift+Tab")


SELF_CHECK_TITLE = "Перевір себе: 255 → система 8"

# Role and name of each control of the self-check window, in the order a reader meets them.
SELF_CHECK_CONTROLS = [
    ("task", "label", "Переведіть 255 у систему числення з основою 8."),
    ("topic caption", "label", "Тема:"),
    ("topic", "combo box", "З десяткової"),
    ("level caption", "label", "Рівень:"),
    # Qt names a combo box by its current item; its caption comes as the labelled-by relation.
    ("level", "combo box", "Легкий"),
    ("new task", "push button", "Нове завдання"),
    ("table", "table", "Таблиця ділення"),
    ("verdict", "label", "Висновок"),
    ("answer caption", "label", "Відповідь:"),
    ("answer", "text", "Відповідь"),
    ("check", "push button", "Перевірити"),
    ("solution", "push button", "Показати розв'язок"),
    ("sheet", "push button", "Аркуш завдань…"),
    ("close", "push button", "Закрити"),
]

TABLE_COLUMNS = ["Ділене", "Дільник", "Частка", "Остача", "Цифра"]


def focus_window_named(title):
    windows = xdotool("search", "--sync", "--onlyvisible", "--name", title)
    xdotool("windowfocus", "--sync", windows[0])


def read_self_check(app):
    """F2 in the main window opens the self-check for the task in its fields. A wrong quotient
    typed into row 2 and checked with Ctrl+Return is named in «Висновок», and the reader finds
    it in the description of the focused cell too; with the working put right, a wrong answer
    is read the same way."""
    focus_window_named(TITLE)
    xdotool("key", "F2")

    def probe():
        for child in children(app):
            if child is not None and child.get_name() == SELF_CHECK_TITLE:
                return child
        return None

    window = wait_for("the self-check window", probe)
    expect("role of the self-check window", window.get_role_name(), "frame")
    found = [child for child in children(window) if child is not None]
    expect(
        "controls of the self-check window",
        [(c.get_role_name(), c.get_name()) for c in found],
        [(role, name) for _, role, name in SELF_CHECK_CONTROLS],
    )
    controls = {key: accessible for (key, _, _), accessible in zip(SELF_CHECK_CONTROLS, found)}
    print(f'Self-check: {window.get_role_name()} "{window.get_name()}"')
    for key, _, _ in SELF_CHECK_CONTROLS:
        print(f"  {key}: {announce(controls[key])}")

    expect("label of the topic", labelled_by(controls["topic"]), [controls["topic caption"]])
    expect("label of the level", labelled_by(controls["level"]), [controls["level caption"]])
    expect("label of the answer", labelled_by(controls["answer"]), [controls["answer caption"]])

    table = controls["table"]
    expect("columns of the table", table.get_n_columns(), len(TABLE_COLUMNS))
    expect(
        "column headers of the table",
        [table.get_column_description(i) for i in range(table.get_n_columns())],
        TABLE_COLUMNS,
    )
    expect("rows of the empty table", table.get_n_rows(), 1)
    expect("divisor of row 1", table.get_accessible_at(0, 1).get_name(), "8")

    # The window opens with the focus in the table, ready for the first dividend.
    focus_window_named(SELF_CHECK_TITLE)
    wait_for("the focus in the table", lambda: "focused" in states(table))
    for cell in ["255", "31", "7", "7", "31", "4", "7", "7"]:
        xdotool("type", "--delay", "30", cell)
        xdotool("key", "Tab")
    wait_for("a third row", lambda: table.get_n_rows() == 3)
    xdotool("key", "ctrl+Return")
    verdict = controls["verdict"]
    message = wait_for(
        "the verdict on row 2",
        lambda: (lambda d: d if d.startswith("Рядок 2, «Частка»: ") else None)(
            verdict.get_description()),
    )
    print(f'  verdict: label "{verdict.get_name()}" description: {message!r}')
    wrong = table.get_accessible_at(1, 2)
    expect("the wrong cell", wrong.get_name(), "4")
    expect("description of the wrong cell", wrong.get_description(), message)
    wait_for("the focus on the wrong cell", lambda: "focused" in states(wrong))

    # Typing replaces the marked quotient; the rest of the working follows, then an answer
    # read from the top.
    for key in ["3", "Tab", "Tab", "Tab", "3", "Tab", "0", "Tab", "3", "Tab", "3", "Tab"]:
        xdotool("key", key)
    wait_for("a fourth row", lambda: table.get_n_rows() == 4)
    expect("the corrected cell", table.get_accessible_at(1, 2).get_name(), "3")
    answer = controls["answer"]
    type_into(answer, "the answer", "773")
    xdotool("key", "Return")
    wait_for(
        "the verdict on the answer read top down",
        lambda: "знизу вгору" in verdict.get_description(),
    )
    print(f"  verdict: description: {verdict.get_description()!r}")
    sys.stdout.flush()


def run(pid):
    app = find_application(pid)
    expect("application name", app.get_name(), "numbase")
    window = find_window(app)
    # A screen reader speaks a window's title on arrival only for a frame.
    expect("role of the main window", window.get_role_name(), "frame")
    controls = read_controls(window)
    print(f"{app.get_name()}: {window.get_role_name()} \"{window.get_name()}\"")
    print_announcements("At start:", controls)

    for field, label in LABELLED_BY.items():
        expect(f"label of {field}", labelled_by(controls[field]), [controls[label]])
    for field in ("Edit1", "Edit3", "Edit2", "Memo1"):
        expect(f"text of {field} at start", text_of(controls[field]), "")
    expect("Result enabled at start", "enabled" in states(controls["Button1"]), False)

    give_keyboard_to(pid)
    type_into(controls["Edit1"], "Edit1", "255")
    type_into(controls["Edit3"], "Edit3", "8")
    wait_for("Result to be enabled", lambda: "enabled" in states(controls["Button1"]))
    press(controls["Button1"], "Button1")
    wait_for("the digits in Edit2", lambda: text_of(controls["Edit2"]) == "377")

    expect("text of Edit1", text_of(controls["Edit1"]), "255")
    expect("text of Edit3", text_of(controls["Edit3"]), "8")
    expect("text of Edit2", text_of(controls["Edit2"]), "377")
    expect("lines of Memo1", text_of(controls["Memo1"]).split("\n"), TRACE_255_IN_8)
    wait_for("the focus in Memo1", lambda: "focused" in states(controls["Memo1"]))
    print_announcements("After Result for 255 in base 8:", controls)

    read_warning_for_a_letter(app, controls)
    expect("text of Edit2 after the warning", text_of(controls["Edit2"]), "377")
    read_explanation(app, pid)
    read_self_check(app)
    # Exit with the explanation and the self-check still open ends the program all the same.
    press(controls["Button3"], "Button3")


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--pid", type=int, required=True, help="process id of the program")
    args = parser.parse_args()
    try:
        run(args.pid)
    except Mismatch as mismatch:
        print(f"MISMATCH: {mismatch}", file=sys.stderr)
        return 1
    print("AT-SPI readout matches.")
    return 0


if __name__ == "__main__":
    sys.exit(main())
