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

# Every process that runs with the check's runtime folder: the buses, the
# services they started, the compositor and the reader. Ended at exit.
runtime_processes() {
    local environ pid
    for environ in /proc/[0-9]*/environ; do
        pid=${environ#/proc/}
        pid=${pid%/environ}
        [ "$pid" = "$$" ] && continue
        grep -qzxF "XDG_RUNTIME_DIR=$runtime_dir" "$environ" 2>/dev/null && echo "$pid"
    done
}
end_runtime_processes() {
    local pids
    mapfile -t pids < <(runtime_processes)
    while [ ${#pids[@]} -gt 0 ]; do
        stop_processes "${pids[@]}"
        mapfile -t pids < <(runtime_processes)
    done
}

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
        need_tools dbus-daemon gdbus /usr/bin/python3 /usr/libexec/at-spi-bus-launcher
        runtime_dir=$XDG_RUNTIME_DIR
        at_exit end_runtime_processes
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
        need_tools sway wtype setpriv dbus-daemon gdbus /usr/bin/python3 \
            /usr/libexec/at-spi-bus-launcher
        make_scratch
        chmod 755 "$scratch"
        # Compositors refuse to run as root: root runs the session as nobody.
        user=()
        [ "$(id -u)" -eq 0 ] && user=(setpriv --reuid=65534 --regid=65534 --clear-groups)
        home="$scratch/home"
        runtime_dir="$scratch/runtime"
        mkdir -p "$home" "$runtime_dir" "$scratch/reader"
        chmod 700 "$runtime_dir"
        at_exit end_runtime_processes
        session_environment=()
        run() {
            "${user[@]}" env -i PATH=/usr/bin:/bin HOME="$home" XDG_RUNTIME_DIR="$runtime_dir" \
                XDG_CONFIG_HOME="$home/.config" XDG_DATA_HOME="$home/.local/share" \
                XDG_CACHE_HOME="$home/.cache" LANG=C.UTF-8 "${session_environment[@]}" "$@"
        }
        # The reader and its extractor where the session's user can run them.
        cp "$built_reader" "$scratch/reader/panelvue" && cp -R "$(dirname "$built_reader")/core" \
            "$scratch/reader/" || fail "the reader could not be copied"
        comic="$scratch/framed.cbz"
        "$helper" framed-comic "$comic" 3 || fail "the comic could not be made"
        chmod -R a+rX "$scratch/reader" "$comic"
        [ ${#user[@]} -eq 0 ] || chown -R 65534:65534 "$home" "$runtime_dir"
        run test -w "$home" || skip "the session's user cannot reach the scratch folder $scratch"
        start_buses
        printf 'output HEADLESS-1 resolution 1280x1024 position 0 0\nxwayland disable\n' \
            >"$scratch/sway.config"
        chmod 644 "$scratch/sway.config"
        run env "${bus_environment[@]}" WLR_BACKENDS=headless WLR_LIBINPUT_NO_DEVICES=1 \
            WLR_RENDERER=pixman sway -c "$scratch/sway.config" >"$scratch/sway.log" 2>&1 &
        sway_pid=$!
        wayland_socket() {
            wayland=$(find "$runtime_dir" -maxdepth 1 -type s -name 'wayland-*' -printf '%f\n' |
                head -n1)
            [ -n "$wayland" ]
        }
        wait_for --while "$sway_pid" 60 "sway's Wayland socket" wayland_socket ||
            skip "sway could not start here: $(tail -n 20 "$scratch/sway.log")"
        session_environment=(WAYLAND_DISPLAY="$wayland" XDG_SESSION_TYPE=wayland)
        run env "${bus_environment[@]}" QT_QPA_PLATFORM=wayland "$scratch/reader/panelvue" \
            "$comic" >"$scratch/reader.log" 2>&1 &
        reader_pid=$!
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
