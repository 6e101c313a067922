# The X session the window checks run in, sourced by each of them: a
# virtual X server on a free display, a window manager, scratch home folders
# for the reader, and helpers that start, watch and close the reader's window.
# Set `reader` (and optionally `comic`) before sourcing. The window manager is
# openbox unless PANELVUE_E2E_WM names another: xfwm4 (whose frame has side
# borders as well as a title bar), or none at all. Exits 77 (skip) only when
# no X server or the window manager asked for cannot start.
# shellcheck source=../lib/scratch.sh
source "$(dirname "${BASH_SOURCE[0]}")/../lib/scratch.sh"

wm=${PANELVUE_E2E_WM:-openbox}
case $wm in
    openbox) wm_command=(openbox --sm-disable) ;;
    xfwm4) wm_command=(xfwm4 --compositor=off --sm-client-disable) ;;
    none) wm_command=() ;;
    *) fail "unknown window manager '$wm' (openbox, xfwm4 or none)" ;;
esac

wm_tools=()
case $wm in
    openbox) wm_tools=(openbox) ;;
    xfwm4) wm_tools=(xfwm4 dbus-daemon) ;;
esac
need_tools Xvfb xdotool xwininfo xprop wmctrl "${wm_tools[@]}"

make_scratch
pids=()
stop_session() { stop_processes "${pids[@]}"; }
at_exit stop_session

# The server picks a free display and writes its number to fd 3. A server
# that ends without one cannot start here; one that is still starting after
# the wait's limit is a fault of the machine the check must report.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$scratch/display" 2>"$scratch/xvfb.log" &
xvfb_pid=$!
pids+=("$xvfb_pid")
display_written() { test -s "$scratch/display"; }
if ! report=$(wait_for --while "$xvfb_pid" 60 "Xvfb to name its display" display_written); then
    kill -0 "$xvfb_pid" 2>/dev/null || skip "no X server could start here:"$'\n'"$(cat "$scratch/xvfb.log")"
    fail "$report:"$'\n'"$(cat "$scratch/xvfb.log")"
fi
export DISPLAY=":$(head -n1 "$scratch/display")"
# The number is written as the server starts listening; on a loaded machine
# it may take a moment more before it answers.
server_answers() { xprop -root >/dev/null 2>&1; }
wait_for --while "$xvfb_pid" 60 "the X server to answer" server_answers ||
    fail "the X server did not answer: $(cat "$scratch/xvfb.log")"

# The reader's own settings and data stay in the scratch folder, and so do
# the window manager's. No accessibility bus is started for it.
use_scratch_home
export QT_QPA_PLATFORM=xcb NO_AT_BRIDGE=1
settings="$XDG_CONFIG_HOME/Marrowdale/settings.reg"

# On a loaded machine the window manager has been seen to give up at once on
# a server that had just answered xprop ("failed to open the display"); it is
# started again when it ends, up to three times, before the run counts as
# failed.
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
        wm_pid=$!
        pids+=("$wm_pid")
        if wait_for --while "$wm_pid" 60 "$wm to manage the screen" wm_running; then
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
settled_readings=0 last_reading=""
frame_is_still() {
    local now
    now=$(frame_geometry)
    if [ "$now" = "$last_reading" ]; then
        settled_readings=$((settled_readings + 1))
    else
        settled_readings=0
        last_reading=$now
    fi
    [ "$settled_readings" -ge 3 ]
}
settle() {
    settled_readings=0 last_reading=""
    wait_for 60 "the window's frame to stop moving" frame_is_still ||
        fail "the window kept moving: $last_reading"
}

# The reader's first visible window, once it has one.
reader_window() {
    window=$(xdotool search --onlyvisible --pid "$reader_pid" 2>/dev/null | head -n1)
    [ -n "$window" ]
}

start_reader() {
    if [ -n "$comic" ]; then "$reader" "$comic" & else "$reader" & fi
    reader_pid=$!
    pids+=("$reader_pid")
    wait_for --while "$reader_pid" 120 "the reader's window to show" reader_window ||
        fail "the reader's window did not appear"
    if [ "$wm" != none ]; then
        wait_for 60 "the window manager to frame the window" is_framed ||
            fail "the window manager did not frame the window"
    fi
    settle
}

# Whether the reader shows a window besides its main one: its menu, opened.
menu_shown() {
    [ "$(xdotool search --onlyvisible --pid "$reader_pid" 2>/dev/null | wc -l)" -gt 1 ]
}
reader_ended() { ! kill -0 "$reader_pid" 2>/dev/null; }

# Closed as a user closes it: through the window manager's close key, or
# where none runs, through File, Exit.
close_reader() {
    if [ "$wm" = none ]; then
        xdotool windowfocus --sync "$window" >/dev/null 2>&1
        xdotool key --clearmodifiers alt+f
        wait_for 60 "the File menu to open" menu_shown || fail "Alt+F opened no menu"
        xdotool key --clearmodifiers x
    else
        xdotool windowactivate --sync "$window" >/dev/null 2>&1
        xdotool key --clearmodifiers alt+F4
    fi
    wait_for 60 "the reader to end" reader_ended || fail "the reader did not close"
    wait "$reader_pid" || fail "the reader ended with status $?"
    # Its number may be another process's by the time the session ends.
    local pid kept=()
    for pid in "${pids[@]}"; do
        [ "$pid" = "$reader_pid" ] || kept+=("$pid")
    done
    pids=("${kept[@]}")
}
