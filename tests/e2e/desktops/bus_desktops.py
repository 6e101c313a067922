"""The desktops a check reaches over the session bus: GNOME Shell and KWin.

Used by desktop_control.py, whose commands each class answers as a list
of lines; an exception is the command's error.
"""

import json
import os
import struct
import time
import zlib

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


# Every window but docks, panels and the like, as "pid x y width height
# state title" lines after a marker, printed to KWin's log. Scripts have no
# maximized state to read: a window whose frame is the area a maximized
# window gets counts as maximized.
KWIN_WINDOWS = """
const lines = workspace.clientList().filter(window => !window.specialWindow).map(window => {
    const frame = window.frameGeometry;
    const area = workspace.clientArea(KWin.MaximizeArea, window);
    const maximized = frame.x === area.x && frame.y === area.y && frame.width === area.width &&
        frame.height === area.height;
    const state = window.fullScreen ? 'fullscreen' : maximized ? 'maximized' : 'normal';
    return [window.pid, frame.x, frame.y, frame.width, frame.height, state, window.caption];
});
print(MARKER + JSON.stringify(lines));
"""

KWIN_CLOSE = """
workspace.clientList().filter(window => window.pid === PID).forEach(window => window.closeWindow());
print(MARKER + "[]");
"""


class Kwin:
    """KWin: windows through scripts that print to its log (KWIN_LOG names
    it), screenshots through its ScreenShot2 service (which it grants
    without asking when KWIN_SCREENSHOT_NO_PERMISSION_CHECKS is set). Keys
    go through the check's fake input client."""

    NAME = "org.kde.KWin"

    def __init__(self):
        self.bus = SessionBus()
        self.log = open(os.environ["KWIN_LOG"], encoding="utf-8", errors="replace")
        self.runs = 0

    def ready(self):
        wait_until("KWin on the session bus", lambda: self.bus.has_owner(self.NAME))
        wait_until("KWin's scripting on the session bus", self.scripting_works)
        return []

    def scripting_works(self):
        try:
            return self.script("print(MARKER + '[]');") == []
        except GLib.Error:
            return False

    def script(self, source):
        """Runs a script and returns what it printed after its marker, as JSON."""
        self.runs += 1
        name = f"panelvue-check-{self.runs}"
        marker = f"{name}: "
        path = os.path.join(os.environ["XDG_RUNTIME_DIR"], name + ".js")
        with open(path, "w", encoding="utf-8") as script:
            script.write(f"const MARKER = {json.dumps(marker)};\n{source}")
        self.log.seek(0, os.SEEK_END)
        scripting = (self.NAME, "/Scripting", "org.kde.kwin.Scripting")
        self.bus.call(*scripting, "loadScript", GLib.Variant("(ss)", (path, name)), "(i)")
        try:
            self.bus.call(*scripting, "start")
            printed = []

            def find():
                for line in self.log.readlines():
                    if marker in line:
                        printed.append(line.split(marker, 1)[1])
                return printed

            wait_until(f"KWin to run the script {name}", find)
            return json.loads(printed[0])
        finally:
            self.bus.call(*scripting, "unloadScript", GLib.Variant("(s)", (name,)), "(b)")
            os.remove(path)

    def windows(self):
        return [" ".join(str(field) for field in window) for window in self.script(KWIN_WINDOWS)]

    def shot(self, path):
        reading, writing = os.pipe()
        descriptors = Gio.UnixFDList.new()
        index = descriptors.append(writing)
        os.close(writing)
        result, _ = self.bus.bus.call_with_unix_fd_list_sync(
            self.NAME, "/org/kde/KWin/ScreenShot2", "org.kde.KWin.ScreenShot2", "CaptureArea",
            GLib.Variant("(iiuua{sv}h)", (0, 0, 1280, 1024, {}, index)),
            GLib.VariantType("(a{sv})"), Gio.DBusCallFlags.NONE, CALL_MILLISECONDS,
            descriptors, None)
        # KWin writes into the pipe once it holds the only writing end.
        descriptors = None
        with os.fdopen(reading, "rb") as pipe:
            pixels = pipe.read()
        info = result.unpack()[0]
        write_png(path, info, pixels)
        return []

    def keys(self, keys):
        raise RuntimeError("KWin's keys go through the fake input client")

    def close(self, pid):
        self.script(KWIN_CLOSE.replace("PID", str(int(pid))))
        return []


# QImage's formats KWin sends: 32 bits a pixel, blue first in memory.
BGRA_FORMATS = (4, 5, 6)  # RGB32, ARGB32, ARGB32_Premultiplied


def write_png(path, info, pixels):
    """Writes raw pixels as an RGB PNG (opaque pixels: premultiplied or not,
    their colour is the same)."""
    if info.get("format") not in BGRA_FORMATS:
        raise RuntimeError(f"KWin sent pixels of an unknown format: {info}")
    width, height, stride = info["width"], info["height"], info["stride"]
    if len(pixels) < stride * height:
        raise RuntimeError(f"KWin sent {len(pixels)} bytes for {width}x{height}")
    rows = []
    for y in range(height):
        row = pixels[y * stride:y * stride + width * 4]
        rgb = bytearray(width * 3)
        rgb[0::3], rgb[1::3], rgb[2::3] = row[2::4], row[1::4], row[0::4]
        rows.append(b"\0" + bytes(rgb))

    def chunk(kind, data):
        return (struct.pack(">I", len(data)) + kind + data +
                struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF))

    header = struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)
    with open(path, "wb") as png:
        png.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
                  chunk(b"IDAT", zlib.compress(b"".join(rows), 1)) + chunk(b"IEND", b""))
