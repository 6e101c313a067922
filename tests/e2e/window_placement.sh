#!/usr/bin/env bash
# Opens and closes the reader under a real X server and window manager, where
# the window manager's frame lies around the window: the window must come back
# exactly where it was closed, frame included, run after run, and maximized
# when it was closed maximized. Skips (exit 77) only when no X server can start.
#   window_placement.sh <reader executable> [comic]
set -uo pipefail

reader=$1
comic=${2:-}
runs=5

for tool in Xvfb openbox xdotool xwininfo xprop wmctrl; do
    if ! command -v "$tool" >/dev/null; then
        echo "SKIP: $tool is not installed (scripts/install-deps.sh installs it)"
        exit 77
    fi
done

scratch=$(mktemp -d)
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null; done
    wait 2>/dev/null
    rm -rf "$scratch"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*"
    exit 1
}

# Polls a command until it succeeds: up to $1 tenths of a second.
wait_for() {
    local tenths=$1
    shift
    for ((i = 0; i < tenths; i++)); do
        "$@" && return 0
        sleep 0.1
    done
    return 1
}

# The server picks a free display and writes its number to fd 3.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$scratch/display" 2>"$scratch/xvfb.log" &
pids+=($!)
if ! wait_for 100 test -s "$scratch/display"; then
    echo "SKIP: no X server could start here"
    cat "$scratch/xvfb.log"
    exit 77
fi
export DISPLAY=":$(head -n1 "$scratch/display")"

openbox --sm-disable >"$scratch/openbox.log" 2>&1 &
pids+=($!)
wm_running() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"; }
wait_for 100 wm_running || fail "the window manager did not start: $(cat "$scratch/openbox.log")"

# The reader's own settings and data stay in the scratch folder.
export HOME="$scratch/home" XDG_CONFIG_HOME="$scratch/config" XDG_DATA_HOME="$scratch/data"
export XDG_RUNTIME_DIR="$scratch/runtime" QT_QPA_PLATFORM=xcb
mkdir -p "$HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
settings="$XDG_CONFIG_HOME/Marrowdale/settings.reg"

reader_pid=""
window=""

# The window manager's frame around the reader's window: the ancestor just
# below the root.
frame_of() {
    local id=$1 parent root
    root=$(xwininfo -root | awk '/Window id:/ {print $4}')
    while :; do
        parent=$(xwininfo -children -id "$id" | awk '/Parent window id:/ {print $4}')
        if [ -z "$parent" ] || [ "$parent" = "$root" ]; then break; fi
        id=$parent
    done
    echo "$id"
}

# "x y width height" of the frame, as xwininfo reads it.
frame_geometry() {
    xwininfo -frame -id "$(frame_of "$window")" |
        awk '/Absolute upper-left X/ {x=$4} /Absolute upper-left Y/ {y=$4}
             /^ *Width:/ {w=$2} /^ *Height:/ {h=$2} END {print x, y, w, h}'
}

is_maximized() { xprop -id "$window" _NET_WM_STATE | grep -q _NET_WM_STATE_MAXIMIZED_VERT; }
is_framed() { xprop -id "$window" _NET_FRAME_EXTENTS | grep -q "= "; }

# Waits until the frame has stopped moving: three equal readings in a row.
settle() {
    local last="" same=0 now
    for ((i = 0; i < 100; i++)); do
        now=$(frame_geometry)
        if [ "$now" = "$last" ]; then
            same=$((same + 1))
            [ "$same" -ge 3 ] && return 0
        else
            same=0
            last=$now
        fi
        sleep 0.1
    done
    fail "the window kept moving: $now"
}

start_reader() {
    if [ -n "$comic" ]; then "$reader" "$comic" & else "$reader" & fi
    reader_pid=$!
    pids+=("$reader_pid")
    window=$(timeout 30 xdotool search --sync --onlyvisible --pid "$reader_pid" | head -n1)
    [ -n "$window" ] || fail "the reader's window did not appear"
    wait_for 100 is_framed || fail "the window manager did not frame the window"
    settle
}

close_reader() {
    xdotool windowactivate --sync "$window" >/dev/null 2>&1
    xdotool key --clearmodifiers alt+F4
    for ((i = 0; i < 200; i++)); do
        kill -0 "$reader_pid" 2>/dev/null || break
        sleep 0.1
    done
    if kill -0 "$reader_pid" 2>/dev/null; then
        kill "$reader_pid"
        fail "the reader did not close"
    fi
    wait "$reader_pid" || fail "the reader ended with status $?"
}

# The normal rectangle of the stored placement, as "x y width height": bytes
# 28 to 43 of the record, four little-endian signed numbers.
stored_rectangle() {
    awk '
        function hex(text,   value, k) {
            value = 0
            text = tolower(text)
            for (k = 1; k <= length(text); k++)
                value = value * 16 + index("0123456789abcdef", substr(text, k, 1)) - 1
            return value
        }
        { line = line $0 }
        /\\$/ { sub(/\\$/, "", line); next }
        { if (line ~ /^"MAIN_WP"=hex:/) found = line; line = "" }
        END {
            sub(/^"MAIN_WP"=hex:/, "", found); gsub(/[ \t\r]/, "", found)
            n = split(found, b, ",")
            if (n != 44) { print "none"; exit }
            for (k = 0; k < 4; k++) {
                v = 0
                for (i = 3; i >= 0; i--) v = v * 256 + hex(b[29 + 4 * k + i])
                if (v >= 2147483648) v -= 4294967296
                r[k] = v
            }
            print r[0], r[1], r[2] - r[0], r[3] - r[1]
        }' "$settings"
}

first=""
for ((run = 1; run <= runs; run++)); do
    start_reader
    geometry=$(frame_geometry)
    echo "run $run: frame at $geometry"
    if [ -z "$first" ]; then
        first=$geometry
    elif [ "$geometry" != "$first" ]; then
        fail "run $run put the window at $geometry, not where it was closed ($first)"
    fi
    close_reader
    stored=$(stored_rectangle)
    [ "$stored" = "$first" ] || fail "the stored rectangle $stored is not the window's frame $first"
done

# Closed maximized, it comes back maximized, and returns to its rectangle.
start_reader
wmctrl -i -r "$window" -b add,maximized_vert,maximized_horz
wait_for 100 is_maximized || fail "the window manager did not maximize the window"
settle
close_reader
start_reader
wait_for 100 is_maximized || fail "the window closed maximized came back normal"
wmctrl -i -r "$window" -b remove,maximized_vert,maximized_horz
wait_for 100 bash -c "! xprop -id $window _NET_WM_STATE | grep -q MAXIMIZED_VERT" ||
    fail "the window manager did not restore the window"
settle
geometry=$(frame_geometry)
[ "$geometry" = "$first" ] || fail "un-maximized, the window is at $geometry, not at $first"
close_reader
echo "PASS: the window stayed at $first over $runs runs and came back maximized"
