#!/usr/bin/python3
"""Reads the reader's window as a screen reader does, over the accessibility
bus, for the accessibility checks (tests/e2e/accessibility.sh).

  atspi_reader.py state VIEW_NAME STATUS_TEXT
      waits until the reader's view is named VIEW_NAME, then checks the
      window: the view is a focused picture of that name, the status bar's
      first pane reads STATUS_TEXT, and every control on screen has a name.
  atspi_reader.py turn VIEW_NAME STATUS_TEXT -- KEY_COMMAND...
      listens to the reader, runs KEY_COMMAND (which sends a key), waits
      until the view's name and the status pane's text are announced as
      changed to VIEW_NAME and STATUS_TEXT, then checks the window as
      `state` does.

Prints the window's objects on screen, one a line, and exits 1 with what
was wrong. Every wait is for an event or a state, bounded only by a last
resort far beyond a slow machine's time.
"""
import subprocess
import sys
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402

APP_NAME = "Panelvue"
LAST_RESORT_SECONDS = 120
# Roles whose objects are controls a user meets and must hear named. Scroll
# bars are left out: a screen reader says their orientation and position,
# and the view's bars have no words of their own on screen either.
CONTROL_ROLES = {
    "push button", "toggle button", "check box", "radio button", "menu item", "link", "image",
    "entry", "text", "combo box", "spin button", "slider", "page tab", "icon",
}


def showing(obj):
    states = obj.get_state_set()
    return states.contains(Atspi.StateType.SHOWING) and states.contains(Atspi.StateType.VISIBLE)


def text_of(obj):
    if "Text" not in obj.get_interfaces():
        return None
    return Atspi.Text.get_text(obj, 0, -1)


def find_app():
    desktop = Atspi.get_desktop(0)
    for i in range(desktop.get_child_count()):
        app = desktop.get_child_at_index(i)
        if app is not None and app.get_name() == APP_NAME:
            return app
    return None


def walk(obj, found, depth=0):
    """Every object on screen below obj, with its depth."""
    for i in range(obj.get_child_count()):
        child = obj.get_child_at_index(i)
        if child is None or not showing(child):
            continue
        found.append((depth, child))
        walk(child, found, depth + 1)
    return found


def window_objects():
    app = find_app()
    if app is None:
        return []
    return walk(app, [])


def view_of(objects):
    views = [obj for _, obj in objects if obj.get_role_name() == "image"
             and obj.get_state_set().contains(Atspi.StateType.FOCUSABLE)]
    return views[0] if views else None


def status_pane_of(objects):
    for _, obj in objects:
        if obj.get_role_name() == "status bar":
            for i in range(obj.get_child_count()):
                child = obj.get_child_at_index(i)
                if child is not None and child.get_role_name() == "label":
                    return child
    return None


def describe(objects):
    for depth, obj in objects:
        text = text_of(obj)
        shown = " text=%r" % text if text else ""
        focused = " focused" if obj.get_state_set().contains(Atspi.StateType.FOCUSED) else ""
        print("%s%s %r%s%s" % ("  " * depth, obj.get_role_name(), obj.get_name(), shown, focused))


def wait_until(what, condition):
    """Runs the main loop until condition() holds; False at the last resort."""
    deadline = time.monotonic() + LAST_RESORT_SECONDS
    context = GLib.MainContext.default()
    while not condition():
        if time.monotonic() > deadline:
            print("gave up waiting for %s" % what, file=sys.stderr)
            return False
        # Events are taken as they come; the tree is read again ten times a
        # second for what has no event (the reader's window appearing).
        end = time.monotonic() + 0.1
        while time.monotonic() < end:
            if not context.iteration(False):
                time.sleep(0.01)
    return True


def check_state(view_name, status_text):
    objects = []

    def view_named():
        nonlocal objects
        objects = window_objects()
        view = view_of(objects)
        return view is not None and view.get_name() == view_name and \
            view.get_state_set().contains(Atspi.StateType.FOCUSED)

    if not wait_until("the view to be named %r and focused" % view_name, view_named):
        describe(objects)
        return ["the view never was named %r with the keyboard focus" % view_name]
    describe(objects)
    faults = []
    pane = status_pane_of(objects)
    if pane is None:
        faults.append("the status bar has no text pane on screen")
    else:
        if text_of(pane) != status_text:
            faults.append("the status pane's text is %r, not %r" % (text_of(pane), status_text))
        if pane.get_name() != status_text:
            faults.append("the status pane is named %r, not %r" % (pane.get_name(), status_text))
    for _, obj in objects:
        if obj.get_role_name() in CONTROL_ROLES and not obj.get_name().strip():
            faults.append("a %s on screen has no name" % obj.get_role_name())
    return faults


def turn(view_name, status_text, key_command):
    heard = []

    def on_event(event):
        # A screen reader speaks the new name carried by the event itself,
        # so the event must carry the name, not a reference to the object.
        heard.append((event.type, event.source.get_role_name(), event.any_data))

    listener = Atspi.EventListener.new(on_event)
    listener.register("object:property-change:accessible-name")
    listener.register("object:text-changed:insert")
    # The view must be there before the key: a key sent to a window still
    # being made proves nothing.
    if not wait_until("the reader's view", lambda: view_of(window_objects()) is not None):
        return ["the reader's view never showed"]
    # The command may stay to hold its keyboard (a virtual one, on a
    # compositor with no other); it is ended once the window has been read.
    sender = subprocess.Popen(key_command)
    try:
        return announced_and_read(heard, sender, view_name, status_text)
    finally:
        if sender.poll() is None:
            sender.terminate()
        sender.wait()


def announced_and_read(heard, sender, view_name, status_text):
    def announced():
        names = [data for kind, role, data in heard
                 if kind == "object:property-change:accessible-name" and role == "image"
                 and isinstance(data, str)]
        inserted = [data for kind, role, data in heard
                    if kind.startswith("object:text-changed:insert") and role == "label"]
        return view_name in names and status_text in inserted or sender.poll() not in (None, 0)

    faults = []
    if not wait_until("the turn to be announced", announced) or sender.poll() not in (None, 0):
        faults.append("not announced: the view named %r and the status text %r; heard %r"
                      % (view_name, status_text, heard))
    for kind, role, data in heard:
        print("heard %s on %s: %r" % (kind, role, data))
    return faults + check_state(view_name, status_text)


def main(argv):
    if len(argv) == 4 and argv[1] == "state":
        faults = check_state(argv[2], argv[3])
    elif len(argv) > 5 and argv[1] == "turn" and argv[4] == "--":
        faults = turn(argv[2], argv[3], argv[5:])
    else:
        print(__doc__, file=sys.stderr)
        return 2
    for fault in faults:
        print("FAULT: " + fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
