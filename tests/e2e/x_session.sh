# The X session the window checks run in, sourced by each of them: a
# virtual X server on a free display, a window manager, scratch home folders
# for the reader, and helpers that start, watch and close the reader's window.
# Set `reader` (and optionally `comic`) before sourcing. Exits 77 (skip) only
# when no X server can start.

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
# The number is written as the server starts listening; on a loaded machine
# it may take a moment more before it answers.
server_answers() { xprop -root >/dev/null 2>&1; }
wait_for 100 server_answers || fail "the X server did not answer: $(cat "$scratch/xvfb.log")"

# On a loaded machine the window manager has been seen to give up at once on
# a server that had just answered xprop ("failed to open the display"); it is
# started again, up to three times, before the run counts as failed.
wm_running() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"; }
wm_started=false
for attempt in 1 2 3; do
    openbox --sm-disable >"$scratch/openbox.log" 2>&1 &
    pids+=($!)
    if wait_for 50 wm_running; then
        wm_started=true
        break
    fi
    echo "the window manager did not start (attempt $attempt): $(cat "$scratch/openbox.log")" >&2
done
$wm_started || fail "the window manager did not start: $(cat "$scratch/openbox.log")
X server: $(cat "$scratch/xvfb.log")"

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

