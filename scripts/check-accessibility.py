#!/usr/bin/python3
"""Reads the running program through the Linux accessibility bus (AT-SPI), from outside its
process, as a screen reader does, and fails when a blind user could not use it:

- a field, button, table cell or toolbar button of the main window or of a window inside it
  has no name, a combo box has no label, an editable combo box or its text field is not
  named by the box's label (Qt names such a box by its current text, its text field not at
  all), or two fields of one window that show at the same time share a name;
- after Window > Tile at the main window's default size, a window's controls reach beyond what
  it shows without a scroll bar that reaches them, or Tab does not bring every field and button
  of a window into sight, one after another.

It opens one window of each kind from the menu "Astronomie" (through the bus, as a screen
reader's user would choose the items) and presses Tab through X (xdotool).

Usage: check-accessibility.py PROGRAM   (inside an X session with a window manager and a D-Bus
session bus; scripts/test-accessibility-under-x.sh sets them up)
"""

import os
import subprocess
import sys
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi  # noqa: E402

FIELDS = {Atspi.Role.TEXT, Atspi.Role.ENTRY, Atspi.Role.PASSWORD_TEXT, Atspi.Role.SPIN_BUTTON}
BUTTONS = {Atspi.Role.PUSH_BUTTON, Atspi.Role.TOGGLE_BUTTON, Atspi.Role.RADIO_BUTTON,
           Atspi.Role.CHECK_BOX}
WINDOWS = {Atspi.Role.FRAME, Atspi.Role.INTERNAL_FRAME, Atspi.Role.WINDOW}

failures = []


def fail(message):
    failures.append(message)
    print("FAIL: " + message, flush=True)


def wait_for(what, probe, timeout=20.0):
    """Polls probe() until it returns something true; fails the run after timeout seconds."""
    end = time.monotonic() + timeout
    while True:
        found = probe()
        if found:
            return found
        if time.monotonic() > end:
            print("FAIL: gave up waiting for " + what, flush=True)
            sys.exit(1)
        time.sleep(0.1)


def children(node):
    try:
        count = node.get_child_count()
    except gi.repository.GLib.Error:
        return []
    found = []
    for i in range(count):
        child = node.get_child_at_index(i)
        if child is not None:
            found.append(child)
    return found


def has(node, state):
    return node.get_state_set().contains(state)


def showing(node):
    return has(node, Atspi.StateType.SHOWING) and has(node, Atspi.StateType.VISIBLE)


def walk(node, keep=showing):
    """Every descendant of node that keep() accepts, below those it accepts."""
    for child in children(node):
        if keep(child):
            yield child
            yield from walk(child, keep)


def name(node):
    return (node.get_name() or "").strip()


def describe(node):
    return "%s %r" % (node.get_role_name(), name(node))


def extents(node):
    box = node.get_extents(Atspi.CoordType.SCREEN)
    return (box.x, box.y, box.width, box.height)


def find_program(pid):
    desktop = Atspi.get_desktop(0)
    for application in children(desktop):
        try:
            if application.get_process_id() == pid:
                return application
        except gi.repository.GLib.Error:
            continue
    return None


def main_window(application):
    frames = [child for child in children(application) if child.get_role() in WINDOWS]
    return frames[0] if frames else None


def menu_items(window, menu_name):
    """The enabled items of the menu bar's menu menu_name (mnemonics left out of names)."""
    for title in walk(window, keep=lambda node: node.get_role() != Atspi.Role.TOOL_BAR):
        if title.get_role() == Atspi.Role.MENU_ITEM and name(title).replace("&", "") == menu_name:
            return [item for menu in children(title) for item in children(menu)
                    if item.get_role() == Atspi.Role.MENU_ITEM and name(item)
                    and has(item, Atspi.StateType.ENABLED)]
    return []


def menu_item(window, menu_name, item_name):
    for item in menu_items(window, menu_name):
        if name(item).replace("&", "") == item_name:
            return item
    return None


def choose(item):
    """Chooses a menu item or presses a button as a screen reader does: its first action."""
    item.do_action(0)


def subwindows(window):
    """The windows in the main window's MDI area, the one layered pane straight inside it. (Qt
    reports a window that reaches beyond the area's edge as neither visible nor showing.)"""
    return [node for area in children(window) if area.get_role() == Atspi.Role.LAYERED_PANE
            for node in children(area) if node.get_role() in WINDOWS]


def controls(window):
    """What shows in window."""
    return walk(window)


def in_combo_box(node):
    """Whether node is the text field of an editable combo box, which is part of the box."""
    return any(ancestor.get_role() == Atspi.Role.COMBO_BOX for ancestor in ancestors(node))


def label_names(node):
    """The names of the labels that label node (Qt ties a field to its label, the label's
    buddy, by this relation)."""
    names = []
    for relation in node.get_relation_set() or []:
        if relation.get_relation_type() == Atspi.RelationType.LABELLED_BY:
            names += [name(relation.get_target(i)) for i in range(relation.get_n_targets())]
    return [label for label in names if label]


def name_from_label(text):
    """A label's text as the name of its field: without its mnemonic, the colon that ends it
    and runs of blanks ("Časové &pásmo:" gives "Časové pásmo")."""
    text = " ".join(text.replace("&", "").split())
    return text[:-1].strip() if text.endswith(":") else text


def check_names(window, title):
    """Fields and buttons that show have names; fields of one window have distinct ones; a
    combo box has a label, and an editable one (which a user types into like a field) is named
    by its label, as is its text field."""
    seen = set()
    for node in controls(window):
        role = node.get_role()
        if role in FIELDS and in_combo_box(node):
            if not name(node):
                fail("%s: the text field of an editable combo box has no name" % title)
            continue
        if (role in FIELDS or role in BUTTONS or role == Atspi.Role.TABLE_CELL) and not name(node):
            fail("%s: a %s has no name" % (title, node.get_role_name()))
        if role == Atspi.Role.COMBO_BOX:
            labels = label_names(node)
            editable = any(child.get_role() in FIELDS for child in walk(node))
            if not labels:
                fail("%s: combo box %r has no label" % (title, name(node)))
            elif editable and name(node) not in [name_from_label(label) for label in labels]:
                fail("%s: combo box %r is not named by its label %r" % (title, name(node),
                                                                       labels[0]))
        if role in FIELDS and name(node):
            if name(node) in seen:
                fail("%s: two fields are named %r" % (title, name(node)))
            seen.add(name(node))


def intersect(one, other):
    left, top = max(one[0], other[0]), max(one[1], other[1])
    right = min(one[0] + one[2], other[0] + other[2])
    bottom = min(one[1] + one[3], other[1] + other[3])
    return (left, top, max(0, right - left), max(0, bottom - top))


def clip_of(node):
    """The part of the screen where node can show: what every window and widget around it
    shows of its inside (each clips what it holds)."""
    area = None
    for ancestor in ancestors(node):
        if ancestor.get_role() == Atspi.Role.APPLICATION:
            break
        box = extents(ancestor)
        area = box if area is None else intersect(area, box)
    return area


def shows_whole(control):
    """Whether the control shows whole, or as much of it as the room around it can hold from
    its top left corner."""
    x, y, width, height = extents(control)
    clip = clip_of(control)
    shown = intersect((x, y, width, height), clip)
    return (shown[0] == x and shown[1] == y and shown[2] >= min(width, clip[2])
            and shown[3] >= min(height, clip[3]))


def focused_in(window):
    """The control with the keyboard. Qt reports a table's current cell as focused whether or
    not its table has the keyboard, so a cell counts only when no other control is focused."""
    cell = None
    for node in controls(window):
        if has(node, Atspi.StateType.FOCUSED) and node.get_role() not in WINDOWS:
            if node.get_role() != Atspi.Role.TABLE_CELL:
                return node
            cell = cell or node
    return cell


def activate(x_window):
    """Gives the program's main window the keyboard, as a click on it would."""
    subprocess.run(["xdotool", "windowactivate", "--sync", x_window], check=False,
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


def press_tab(shift):
    """Tab (or Shift+Tab), through X as a keyboard would."""
    subprocess.run(["xdotool", "key", "--clearmodifiers", "shift+Tab" if shift else "Tab"],
                   check=True)


def x_window_of(pid, title):
    """The X window of the program's main window."""
    found = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(pid), "--name",
                            "^" + title + "$"], capture_output=True, text=True).stdout.split()
    return found[0] if found else None


def key_of(node):
    return (node.get_role(), name(node), node.get_index_in_parent())


def check_reachable(window, title, x_window):
    """The controls the window cuts off have a scroll bar, and Tab brings each into sight."""
    stops = [node for node in controls(window)
             if (node.get_role() in FIELDS and not in_combo_box(node)
                 or node.get_role() in BUTTONS or node.get_role() == Atspi.Role.COMBO_BOX)
             and has(node, Atspi.StateType.FOCUSABLE) and has(node, Atspi.StateType.ENABLED)]
    if not stops:
        fail("%s: no control to reach" % title)
        return
    cut = [control for control in stops if not shows_whole(control)]
    bars = [bar for bar in controls(window) if bar.get_role() == Atspi.Role.SCROLL_BAR
            and not any(ancestor.get_role() in FIELDS for ancestor in ancestors(bar))]
    if cut and not bars:
        fail("%s: %s show only in part, and the window has no scroll bar" %
             (title, ", ".join(describe(control) for control in cut)))
    print("%s: %d controls, %d cut off, %d scroll bars" % (title, len(stops), len(cut), len(bars)),
          flush=True)

    # Into the window by its first stop, then once round with Tab and once back.
    # The window manager may hand the keyboard over late on a busy machine: ask again every
    # few seconds rather than once.
    first = None
    for _ in range(6):
        activate(x_window)
        stops[0].grab_focus()
        end = time.monotonic() + 5
        while first is None and time.monotonic() < end:
            first = focused_in(window)
            time.sleep(0.1)
        if first is not None:
            break
    if first is None:
        print("FAIL: gave up waiting for the focus in " + title, flush=True)
        sys.exit(1)
    for shift in (False, True):
        visited = []
        current = first
        for _ in range(40):
            press_tab(shift)
            before = key_of(current)
            current = wait_for("Tab to move on in " + title,
                               lambda: (lambda now: now if now is not None and
                                        key_of(now) != before else None)(focused_in(window)),
                               timeout=15)
            if not shows_whole(current):
                fail("%s: Tab reached %s, which stays out of sight" % (title, describe(current)))
            visited.append(key_of(current))
            if key_of(current) == key_of(first):
                break
        else:
            fail("%s: Tab never came back to %s" % (title, describe(first)))
        print("%s: %s visits %s" % (title, "Shift+Tab" if shift else "Tab",
                                    ", ".join(repr(key[1]) for key in visited)), flush=True)
        for control in stops:
            reached = key_of(control) in visited or (
                control.get_role() == Atspi.Role.RADIO_BUTTON and
                any(key[0] == Atspi.Role.RADIO_BUTTON for key in visited))
            if not reached:
                fail("%s: %s cannot be reached with %s" %
                     (title, describe(control), "Shift+Tab" if shift else "Tab"))


def main():
    if len(sys.argv) != 2:
        print(__doc__, file=sys.stderr)
        return 2
    environment = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_QPA_PLATFORM="xcb")
    program = subprocess.Popen([sys.argv[1]], env=environment, stdin=subprocess.DEVNULL)
    try:
        application = wait_for("the program on the accessibility bus",
                               lambda: find_program(program.pid))
        application.set_cache_mask(Atspi.Cache.NONE)
        window = wait_for("the main window", lambda: main_window(application))
        title = name(window)
        print("main window: %r" % title, flush=True)
        check_names(window, title)
        toolbar_buttons = [node for node in walk(window)
                           if node.get_role() in BUTTONS and any(
                               ancestor.get_role() == Atspi.Role.TOOL_BAR
                               for ancestor in ancestors(node))]
        print("toolbar buttons: %s" % ", ".join(repr(name(node)) for node in toolbar_buttons),
              flush=True)
        if len(toolbar_buttons) < 5:
            fail("the toolbar shows %d buttons, not 5" % len(toolbar_buttons))

        items = wait_for("the menu Astronomie", lambda: menu_items(window, "Astronomie"))
        for item in items:
            count = len(subwindows(window))
            choose(item)
            wait_for("a window from %r" % name(item),
                     lambda: len(subwindows(window)) > count)
        x_window = wait_for("the main window on X", lambda: x_window_of(program.pid, title))
        tile = wait_for("Window > Tile", lambda: menu_item(window, "Window", "Tile"))
        choose(tile)
        time.sleep(0.5)
        windows = subwindows(window)
        print("windows: %s" % ", ".join(repr(name(node)) for node in windows), flush=True)
        if len(windows) < len(items):
            fail("%d windows open, not %d" % (len(windows), len(items)))
        for subwindow in windows:
            check_names(subwindow, name(subwindow))
            check_reachable(subwindow, name(subwindow), x_window)
    finally:
        program.terminate()
        try:
            program.wait(timeout=10)
        except subprocess.TimeoutExpired:
            program.kill()
    if failures:
        print("%d failures" % len(failures))
        return 1
    print("every control has a name, and every window's controls can be reached")
    return 0


def ancestors(node):
    node = node.get_parent()
    while node is not None:
        yield node
        node = node.get_parent()


if __name__ == "__main__":
    sys.exit(main())
