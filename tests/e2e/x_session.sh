# The X session the window checks run in, sourced by each of them: a
# virtual X server on a free display, a window manager, scratch home folders
# for the reader, and helpers that start, watch and close the reader's window.
# Set `reader` (and optionally `comic`) before sourcing. The window manager is
# openbox unless PANELVUE_E2E_WM names another: xfwm4 (whose frame has side
# borders as well as a title bar), or none at all. Exits 77 (skip) only when
# no X server or the window manager asked for cannot start.

wm=${PANELVUE_E2E_WM:-openbox}
case $wm in
    openbox) wm_command=(openbox --sm-disable) ;;
    xfwm4) wm_command=(xfwm4 --compositor=off --sm-client-disable) ;;
    none) wm_command=() ;;
    *)
        echo "FAIL: unknown window manager '$wm' (openbox, xfwm4 or none)"
        exit 1
        ;;
esac

wm_tools=()
case $wm in
    openbox) wm_tools=(openbox) ;;
    xfwm4) wm_tools=(xfwm4 dbus-daemon) ;;
esac
for tool in Xvfb xdotool xwininfo xprop wmctrl "${wm_tools[@]}"; do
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

# The reader's own settings and data stay in the scratch folder, and so do
# the window manager's. No accessibility bus is started for it.
export HOME="$scratch/home" XDG_CONFIG_HOME="$scratch/config" XDG_DATA_HOME="$scratch/data"
export XDG_RUNTIME_DIR="$scratch/runtime" QT_QPA_PLATFORM=xcb NO_AT_BRIDGE=1
mkdir -p "$HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
settings="$XDG_CONFIG_HOME/Marrowdale/settings.reg"

# On a loaded machine the window manager has been seen to give up at once on
# a server that had just answered xprop ("failed to open the display"); it is
# started again, up to three times, before the run counts as failed.
wm_running() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"; }
# xfwm4 reaches its settings service over a session bus; it gets one of its
# own, ended with the session (and the service with it). The reader gets none.
wm_environment=()
if [ "$wm" = xfwm4 ]; then
    dbus-daemon --session --fork --print-address=3 --print-pid=4 \
        3>"$scratch/bus.address" 4>"$scratch/bus.pid" || fail "no session bus for $wm"
    pids+=("$(cat "$scratch/bus.pid")")
    wm_environment=("DBUS_SESSION_BUS_ADDRESS=$(cat "$scratch/bus.address")")
fi
if [ "$wm" != none ]; then
    wm_started=false
    for attempt in 1 2 3; do
        env "${wm_environment[@]}" "${wm_command[@]}" >"$scratch/wm.log" 2>&1 &
        pids+=($!)
        if wait_for 50 wm_running; then
            wm_started=true
            break
        fi
        echo "$wm did not start (attempt $attempt): $(cat "$scratch/wm.log")" >&2
    done
    $wm_started || fail "$wm did not start: $(cat "$scratch/wm.log")
X server: $(cat "$scratch/xvfb.log")"
fi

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

# "x y width height" of the reader's own window, inside the frame.
client_geometry() {
    xwininfo -id "$window" |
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
    if [ "$wm" != none ]; then
        wait_for 100 is_framed || fail "the window manager did not frame the window"
    fi
    settle
}

# Closed as a user closes it: through the window manager's close key, or
# where none runs, through File, Exit.
close_reader() {
    if [ "$wm" = none ]; then
        xdotool windowfocus --sync "$window" >/dev/null 2>&1
        xdotool key --clearmodifiers alt+f
        sleep 0.3
        xdotool key --clearmodifiers x
    else
        xdotool windowactivate --sync "$window" >/dev/null 2>&1
        xdotool key --clearmodifiers alt+F4
    fi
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

