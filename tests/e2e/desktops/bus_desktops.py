"""The desktops a check reaches over the session bus: GNOME Shell.

Used by desktop_control.py, whose commands each class answers as a list
of lines; an exception is the command's error.
"""

import json
import time

from gi.repository import Gio, GLib

# How long a call or a wait may take on a loaded machine, ten times over.
CALL_MILLISECONDS = 60000
WAIT_SECONDS = 60


def wait_until(what, condition):
    started = time.monotonic()
    while not condition():
        if time.monotonic() - started > WAIT_SECONDS:
            raise TimeoutError(f"gave up after {WAIT_SECONDS} s waiting for {what}")
        time.sleep(0.1)


class SessionBus:
    def __init__(self):
        self.bus = Gio.bus_get_sync(Gio.BusType.SESSION, None)

    def call(self, name, path, interface, method, arguments=None, reply=None):
        result = self.bus.call_sync(
            name, path, interface, method, arguments,
            GLib.VariantType(reply) if reply else None,
            Gio.DBusCallFlags.NONE, CALL_MILLISECONDS, None)
        return result.unpack() if result is not None else ()

    def has_owner(self, name):
        return self.call("org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
                         "NameHasOwner", GLib.Variant("(s)", (name,)), "(b)")[0]

    def own(self, name):
        """Owns a name on this connection and waits until the bus says so."""
        owned = []
        Gio.bus_own_name_on_connection(self.bus, name, Gio.BusNameOwnerFlags.NONE,
                                       lambda *_: owned.append(True), None)
        context = GLib.MainContext.default()
        wait_until(f"the name {name}", lambda: context.iteration(False) or owned)


# X keysyms of the keys the checks press.
KEYSYMS = {
    "Escape": 0xFF1B, "Right": 0xFF53, "Left": 0xFF51, "f": 0x66, "o": 0x6F, "x": 0x78,
    "ctrl": 0xFFE3, "alt": 0xFFE9, "shift": 0xFFE1, "F4": 0xFFC1,
}

# Every window with its frame's rectangle, as JSON lines of
# [pid, x, y, width, height, state, title].
GNOME_WINDOWS = """(() => {
    const Meta = imports.gi.Meta;
    return global.get_window_actors().map(actor => actor.meta_window).map(window => {
        const frame = window.get_frame_rect();
        const state = window.is_fullscreen() ? 'fullscreen'
            : window.get_maximized() === Meta.MaximizeFlags.BOTH ? 'maximized' : 'normal';
        return [window.get_pid(), frame.x, frame.y, frame.width, frame.height, state,
                window.get_title() || ''];
    });
})()"""


class Gnome:
    """GNOME Shell: windows through its Eval (the check's extension turns on
    the unsafe mode it needs), screenshots through its own service, keys
    through mutter's remote desktop."""

    SHELL = ("org.gnome.Shell", "/org/gnome/Shell", "org.gnome.Shell")

    def __init__(self):
        self.bus = SessionBus()
        self.keyboard = None

    def eval(self, script):
        success, result = self.bus.call(*self.SHELL, "Eval", GLib.Variant("(s)", (script,)), "(bs)")
        if not success:
            raise RuntimeError(f"the shell's Eval failed: {result}")
        return json.loads(result) if result else None

    def eval_works(self):
        try:
            return self.eval("Main.layoutManager._startingUp === false")
        except GLib.Error:
            return False

    def ready(self):
        wait_until("GNOME Shell on the session bus", lambda: self.bus.has_owner(self.SHELL[0]))
        wait_until("the shell's start to end, with its Eval allowed", self.eval_works)
        # The shell answers screenshots only to a caller owning one of the
        # names of its own screenshot tools.
        self.bus.own("org.gnome.Screenshot")
        desktop = "org.gnome.Mutter.RemoteDesktop"
        path = self.bus.call(desktop, "/org/gnome/Mutter/RemoteDesktop", desktop,
                             "CreateSession", None, "(o)")[0]
        self.keyboard = (desktop, path, desktop + ".Session")
        self.bus.call(*self.keyboard, "Start")
        # The shell starts in its overview; Esc leaves it, as a user leaves
        # it. Keys sent before the virtual keyboard is plugged in are lost,
        # so Esc is pressed until the overview has gone.
        started = time.monotonic()
        while self.eval("Main.overview.visible || Main.overview.animationInProgress"):
            if time.monotonic() - started > WAIT_SECONDS:
                raise TimeoutError(f"the overview stayed open for {WAIT_SECONDS} s of Esc")
            self.press(["Escape"])
            time.sleep(0.5)
        return []

    def windows(self):
        return [" ".join(str(field) for field in window) for window in self.eval(GNOME_WINDOWS)]

    def shot(self, path):
        success, _ = self.bus.call("org.gnome.Shell.Screenshot", "/org/gnome/Shell/Screenshot",
                                   "org.gnome.Shell.Screenshot", "Screenshot",
                                   GLib.Variant("(bbs)", (False, False, path)), "(bs)")
        if not success:
            raise RuntimeError("the shell took no screenshot")
        return []

    def press(self, keys):
        def key(name, pressed):
            self.bus.call(*self.keyboard, "NotifyKeyboardKeysym",
                          GLib.Variant("(ub)", (KEYSYMS[name], pressed)))

        for combination in keys:
            names = combination.split("+")
            for name in names:
                key(name, True)
            for name in reversed(names):
                key(name, False)

    def keys(self, keys):
        self.press(keys)
        return []

    def close(self, pid):
        self.eval(f"""global.get_window_actors().map(actor => actor.meta_window)
            .filter(window => window.get_pid() === {int(pid)})
            .forEach(window => window.delete(global.get_current_time()))""")
        return []
