#!/usr/bin/env bash
# The reader as a screen reader meets it, over the accessibility bus: on a
# three-page comic, the view is a focused picture named by the comic and the
# page shown of how many, the status bar's first pane reads as the status
# line shows, and every control on screen has a name; Page Up turns the
# page, the new name and the new status text are announced, and the window
# reads the same way on page 2. Under X (Xvfb with openbox) or under Wayland
# (sway, headless, as an ordinary user). Skips (exit 77) with its reason
# where the display, the compositor or the accessibility bus cannot start.
#   accessibility.sh x|sway <reader executable> <e2e_helper> <atspi_reader.py>
set -uo pipefail

mode=$1
built_reader=$2
helper=$3
probe=$4
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

page1=("framed.cbz, page 1 of 3" "Image Size (600*900)      1/3 Pages")
page2=("framed.cbz, page 2 of 3" "Image Size (600*900)      2/3 Pages")

# A session bus for the reader and the probe, with assistive technology
# switched on as a screen reader switches it on: the accessibility bus is
# started through the session bus and asked to be enabled. Runs its
# commands through `run` (the session's user and environment).
start_buses() {
    local address
    address=$(run dbus-daemon --session --fork --print-address) ||
        skip "no session bus could start here"
    bus_environment=(DBUS_SESSION_BUS_ADDRESS="$address")
    run env "${bus_environment[@]}" gdbus call --session --dest org.a11y.Bus \
        --object-path /org/a11y/bus --method org.freedesktop.DBus.Properties.Set \
        org.a11y.Status IsEnabled '<true>' >"$scratch/a11y.log" 2>&1 ||
        skip "the accessibility bus could not start: $(cat "$scratch/a11y.log")"
    run env "${bus_environment[@]}" gdbus call --session --dest org.a11y.Bus \
        --object-path /org/a11y/bus --method org.a11y.Bus.GetAddress >"$scratch/a11y.log" 2>&1 ||
        skip "the accessibility bus gives no address: $(cat "$scratch/a11y.log")"
}

probe_reader() {
    run env "${bus_environment[@]}" /usr/bin/python3 "$probe" "$@"
}

case $mode in
    x)
        reader=$built_reader
        source "$here/x_session.sh"
        source "$here/session_processes.sh"
        need_tools dbus-daemon gdbus /usr/bin/python3 /usr/libexec/at-spi-bus-launcher
        # The buses and the services they start run with the session's
        # runtime folder, and so does the reader.
        end_buses() { stop_all runtime_processes "$XDG_RUNTIME_DIR"; }
        at_exit end_buses
        run() { "$@"; }
        start_buses
        # The session's toolkits look for the accessibility bus on it.
        unset NO_AT_BRIDGE
        export "${bus_environment[@]}"
        comic="$scratch/framed.cbz"
        "$helper" framed-comic "$comic" 3 || fail "the comic could not be made"
        start_reader
        press_page_up=(xdotool key --clearmodifiers Prior)
        xdotool windowactivate --sync "$window" >/dev/null 2>&1
        ;;
    sway)
        source "$here/../lib/scratch.sh"
        need_tools sway wtype dbus-daemon gdbus /usr/bin/python3 \
            /usr/libexec/at-spi-bus-launcher
        # Everything runs as an ordinary user in a session of its own, ended
        # at exit (compositors refuse to run as root).
        source "$here/wayland_session.sh"
        source "$here/desktops/sway.sh"
        install_reader "$built_reader"
        comic="$scratch/framed.cbz"
        "$helper" framed-comic "$comic" 3 || fail "the comic could not be made"
        chmod 644 "$comic"
        # The probe, where the session's user can read it.
        cp "$probe" "$scratch/atspi_reader.py" && chmod 644 "$scratch/atspi_reader.py" ||
            fail "the probe could not be copied"
        probe="$scratch/atspi_reader.py"
        sway_start
        run() { as_user "$@"; }
        start_buses
        start_as_user "$scratch/reader.log" env "${bus_environment[@]}" QT_QPA_PLATFORM=wayland \
            "$reader" "$comic"
        # Sent by the probe, which runs as the session's user. wtype's virtual
        # keyboard loses a key sent before the window has its keymap; the
        # pause before the key leaves it the time. The compositor has no
        # other keyboard: when wtype's went, the window would lose the
        # keyboard and its focus with it, so wtype stays, pausing, until the
        # probe has read the window.
        press_page_up=(wtype -s 600 -k Prior -s 600000)
        ;;
    *)
        echo "usage: accessibility.sh x|sway <reader> <e2e_helper> <atspi_reader.py>" >&2
        exit 2
        ;;
esac

probe_reader state "${page1[@]}" || fail "page 1 does not read right under $mode"
probe_reader turn "${page2[@]}" -- "${press_page_up[@]}" ||
    fail "the turn to page 2 does not read right under $mode"
echo "PASS: the page and the status line read and are announced under $mode"
