#!/usr/bin/python3
"""Answers a desktop check's questions about one compositor session.

Run as the session's user, with the session's environment, for the whole
check: one process keeps one connection (and, on GNOME, one virtual
keyboard, whose first key would otherwise be lost). Reads one command a
line on standard input and answers on standard output, each answer ended
by a line holding a single dot:

  ready            waits until the desktop is ready for windows
  windows          one line a window: pid x y width height state title,
                   the rectangle the window's frame covers, the state
                   normal, maximized, fullscreen, tiled or floating
  shot PATH        saves a screenshot of the whole screen as PNG
  keys KEY...      presses and lets go each key ("Right", "ctrl+o")
  close PID        closes the windows of a process, as their close button does

A failed command answers "error: why". Usage: desktop_control.py gnome|kwin|sway
"""

import json
import os
import socket
import struct
import subprocess
import sys


class Sway:
    """sway's IPC socket: the window tree and its commands."""

    def __init__(self):
        self.path = os.environ["SWAYSOCK"]

    def ask(self, kind, payload=""):
        data = payload.encode()
        with socket.socket(socket.AF_UNIX, socket.SOCK_STREAM) as ipc:
            ipc.connect(self.path)
            ipc.sendall(b"i3-ipc" + struct.pack("=II", len(data), kind) + data)
            header = self.receive(ipc, 14)
            length, _ = struct.unpack("=II", header[6:])
            return json.loads(self.receive(ipc, length))

    @staticmethod
    def receive(ipc, size):
        data = b""
        while len(data) < size:
            chunk = ipc.recv(size - len(data))
            if not chunk:
                raise OSError("sway closed its IPC socket")
            data += chunk
        return data

    def ready(self):
        return []

    def windows(self):
        lines = []

        def walk(node, floating):
            if node.get("pid") and node.get("type") in ("con", "floating_con"):
                rect, deco = node["rect"], node["deco_rect"]
                if node.get("fullscreen_mode"):
                    state = "fullscreen"
                else:
                    state = "floating" if floating else "tiled"
                # The frame: the content with its borders, and the title bar above.
                lines.append(
                    f"{node['pid']} {rect['x']} {rect['y'] - deco['height']} {rect['width']} "
                    f"{rect['height'] + deco['height']} {state} {node.get('name') or ''}"
                )
            for child in node.get("nodes", []):
                walk(child, floating)
            for child in node.get("floating_nodes", []):
                walk(child, True)

        walk(self.ask(4), False)  # GET_TREE
        return lines

    def shot(self, path):
        subprocess.run(["grim", path], check=True, capture_output=True)
        return []

    def keys(self, keys):
        raise RuntimeError("sway's keys go through wtype or xdotool")

    def close(self, pid):
        self.ask(0, f"[pid={int(pid)}] kill")  # RUN_COMMAND
        return []


def main():
    backends = {"sway": Sway}
    if sys.argv[1] in ("gnome", "kwin"):
        import bus_desktops

        backends.update(gnome=bus_desktops.Gnome, kwin=bus_desktops.Kwin)
    desktop = backends[sys.argv[1]]()
    for line in sys.stdin:
        words = line.split()
        if not words:
            continue
        command, arguments = words[0], words[1:]
        try:
            if command == "ready":
                answer = desktop.ready()
            elif command == "windows":
                answer = desktop.windows()
            elif command == "shot":
                answer = desktop.shot(arguments[0])
            elif command == "keys":
                answer = desktop.keys(arguments)
            elif command == "close":
                answer = desktop.close(arguments[0])
            else:
                answer = [f"error: no command {command}"]
        except Exception as error:  # the check prints it and fails
            answer = [f"error: {command}: {error}".replace("\n", " ")]
        for answer_line in answer:
            print(answer_line)
        print(".", flush=True)


if __name__ == "__main__":
    main()
