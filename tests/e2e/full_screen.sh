#!/usr/bin/env bash
# Full screen under a real X server and window manager: F puts the reader's
# window over the whole screen without its menu and bars, and not above
# windows raised later; Esc brings the window back to its frame rectangle,
# to the pixel, with menu and bars, and a maximized window back maximized.
# Skips (exit 77) only when no X server can start.
#   full_screen.sh <reader executable> <e2e_helper executable>
set -uo pipefail

reader=$1
helper=$2
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$here/x_session.sh"

comic="$scratch/book.cbz"
"$helper" comic "$comic" 4 || fail "the comic could not be made"

is_full_screen() { xprop -id "$window" _NET_WM_STATE | grep -q _NET_WM_STATE_FULLSCREEN; }
is_windowed() { ! is_full_screen; }

pixel() { "$helper" pixel "$1" "$2"; }
key() {
    xdotool windowactivate --sync "$window" >/dev/null 2>&1
    xdotool key --clearmodifiers "$1"
}

# Where the menu bar and the status bar are while the window has them: just
# inside the window's top and bottom left corners, clear of their texts.
bar_pixels() {
    local x y w h
    read -r x y w h <<<"$(client_geometry)"
    echo "$(pixel $((x + 2)) $((y + 2))) $(pixel $((x + 2)) $((y + h - 2)))"
}

screen_size=$(xwininfo -root | awk '/^ *Width:/ {w=$2} /^ *Height:/ {h=$2} END {print w, h}')
white=ffffff

start_reader
# Moved and resized by the user first: that is where Esc must bring it back.
wmctrl -i -r "$window" -e 0,100,80,700,560
settle
before=$(frame_geometry)
bars_before=$(bar_pixels)
for colour in $bars_before; do
    [ "$colour" != "$white" ] || fail "no menu or status bar where they should be ($bars_before)"
done
echo "windowed: frame at $before, bars $bars_before"

key f
wait_for 60 "the window to be full screen" is_full_screen ||
    fail "F did not make the window full screen"
settle
[ "$(client_geometry)" = "0 0 $screen_size" ] ||
    fail "full screen covers $(client_geometry), not the screen 0 0 $screen_size"
xprop -id "$window" _NET_WM_STATE | grep -q _NET_WM_STATE_ABOVE &&
    fail "full screen made the window always on top"
read -r width height <<<"$screen_size"
corners="$(pixel 2 2) $(pixel 2 $((height - 2)))"
[ "$corners" = "$white $white" ] || fail "menu or status bar still shown in full screen ($corners)"
[ "$(pixel $((width / 2)) $((height / 2)))" != "$white" ] || fail "no page in the middle of the screen"
echo "full screen: $(client_geometry), corners $corners"

# A window raised later comes in front of the full-screen one.
xmessage -name raised-later -geometry +200+200 "raised later" &
pids+=($!)
# xmessage names no process on its window; its resource name finds it.
other_shown() {
    other=$(xdotool search --onlyvisible --classname raised-later 2>/dev/null | head -n1)
    [ -n "$other" ]
}
wait_for 60 "the other window to show" other_shown || fail "the other window did not appear"
xdotool windowactivate --sync "$other" >/dev/null 2>&1
on_top() {
    local top
    top=$(xprop -root _NET_CLIENT_LIST_STACKING | awk -F', ' '{print $NF}')
    [ "$((top))" = "$((other))" ]
}
wait_for 60 "the window raised later to be on top" on_top ||
    fail "a window raised later stays behind the full-screen window"
kill "$!" 2>/dev/null

key Escape
wait_for 60 "full screen to end" is_windowed || fail "Esc did not end full screen"
wait_for 60 "the window to be framed again" is_framed || fail "the window did not get its frame back"
settle
after=$(frame_geometry)
[ "$after" = "$before" ] || fail "after Esc the frame is at $after, not at $before"
bars_after=$(bar_pixels)
[ "$bars_after" = "$bars_before" ] || fail "menu and status bar not back: $bars_after, were $bars_before"
echo "back: frame at $after, bars $bars_after"

# Maximized before, maximized after.
wmctrl -i -r "$window" -b add,maximized_vert,maximized_horz
wait_for 60 "the window to be maximized" is_maximized ||
    fail "the window manager did not maximize the window"
settle
maximized=$(frame_geometry)
key f
wait_for 60 "the maximized window to be full screen" is_full_screen ||
    fail "F did not make the maximized window full screen"
settle
key Escape
wait_for 60 "full screen to end" is_windowed ||
    fail "Esc did not end full screen of the maximized window"
settle
is_maximized || fail "the window was maximized before full screen and is not after it"
[ "$(frame_geometry)" = "$maximized" ] || fail "maximized again at $(frame_geometry), not at $maximized"

close_reader
echo "PASS: full screen covered the screen and Esc returned the window to $before"
