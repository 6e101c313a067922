#!/usr/bin/env bash
# The reader under a real Wayland desktop, natively or through XWayland, all
# in one session of the compositor:
#   - five starts on a comic whose pages have a red frame, each closed
#     through the compositor: page 1 whole and fitted to the view the window
#     really has (on sway, the tile it is given), and the window, as the
#     compositor lists it and as the kept placement records it, the same size
#     every time (a title bar counted once too often would grow it);
#   - in the last of them, the Right arrow (page 2, another blue, and the
#     status bar saying so), F (the window over the whole screen, the page
#     whole and as large as before, no bars) and Esc (the window back where
#     it was), Ctrl+O (the Open dialog over the window, not in a corner of
#     the screen);
#   - a start whose kept placement is maximized: page 1 fitted to the normal
#     rectangle, then maximized with its zoom kept, so as large as before
#     and centred. Under GNOME Shell, natively, the shell may list the window
#     maximized at its normal size: a known fault of the shell, told as such;
#     the page must still show whole, as large as before and centred.
# Every step is tried and reported; the check fails if any did. Skips (77)
# only when a tool is missing or the compositor cannot start here.
#   desktop_check.sh <gnome|kwin|sway> <wayland|xwayland> <reader> <e2e_helper> [<kwin key sender>]
set -uo pipefail

desktop=$1
mode=$2
built_reader=$3
helper=$4
key_sender=${5:-}
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source=../lib/scratch.sh
source "$here/../lib/scratch.sh"

case $desktop in
    gnome | kwin | sway) ;;
    *) fail "unknown desktop '$desktop' (gnome, kwin or sway)" ;;
esac
case $mode in
    wayland | xwayland) ;;
    *) fail "unknown mode '$mode' (wayland or xwayland)" ;;
esac

source "$here/wayland_session.sh"
source "$here/desktops/$desktop.sh"
source "$here/desktop_reader.sh"
need_tools "${desktop_tools[@]}" tesseract

install_reader "$built_reader"
comic="$scratch/framed.cbz"
"$helper" framed-comic "$comic" 3 || fail "the comic could not be made"
chmod 644 "$comic"

desktop_start
if [ "$mode" = wayland ]; then
    reader_environment=(QT_QPA_PLATFORM=wayland)
else
    reader_environment=(QT_QPA_PLATFORM=xcb "${x_environment[@]}")
fi
echo "$desktop started; the reader runs with ${reader_environment[*]}"

# A step that did not hold: said at once, told again at the end.
step_fail() {
    fail_later "$step: $*"
}

# Names the step that follows, and when it began.
begin() {
    step=$1
    echo "== $step (at ${SECONDS} s)"
}

# The reader's window now: win_x, win_y, win_w, win_h, win_state.
read_window() {
    read -r win_x win_y win_w win_h win_state <<<"$(reader_window)"
}

# Page 1 whole and fitted to the view in the window, in screenshot $1.
page_fitted() {
    local outcome
    outcome=$("$helper" page-fit-png "$1" "$win_x" "$win_y" "$win_w" "$win_h")
    local fitted=$?
    outcome=${outcome//$'\n'/: }
    outcome=${outcome//FAIL: /}
    if [ $fitted -eq 0 ]; then
        echo "$step: $outcome"
        # "page X Y WxH in view ...": the size a fitted page has here.
        fitted_page=$(echo "$outcome" | awk '{sub(/x/, " ", $4); print $4}')
    else
        step_fail "$outcome (in $(basename "$1"))"
    fi
}

# The whole page in screenshot $1 over the area $2..$5: page_x, page_y,
# page_w, page_h, view_x, view_y, view_w, view_h (in the area).
# Fails quietly when no whole page shows.
page_report() {
    local report
    report=$("$helper" page-png "$@") || return 1
    echo "$step: $report"
    read -r _ page_x page_y page_w page_h _ view_x view_y view_w view_h _ <<<"$report"
}

# The same, failing the step when no whole page shows.
read_page() {
    local report
    report=$("$helper" page-png "$@") || {
        step_fail "${report#FAIL: } (in $(basename "$1"))"
        return 1
    }
    page_report "$@"
}

# Whether the page shown is as large as $1 ("width height"), give or take
# the pixel rounding may make; with no such size known, says so and holds.
page_sized() {
    if [ -z "$1" ]; then
        echo "$step: no whole page was seen earlier to hold its size to"
        return 0
    fi
    near "$page_w" "${1% *}" && near "$page_h" "${1#* }"
}

# The colour in the middle of the window, in screenshot $1.
middle_colour() {
    "$helper" pixel-png "$1" $((win_x + win_w / 2)) $((win_y + win_h / 2))
}

# Whether two lengths differ by at most a pixel, as rounding may make them.
near() {
    local difference=$(($1 - $2))
    [ "${difference#-}" -le 1 ]
}

# The status bar's text, as text recognition reads the bottom of the window.
status_text() {
    local crop="$scratch/status.png"
    "$helper" crop-png "$1" "$win_x" $((win_y + win_h - 40)) "$win_w" 40 "$crop" >/dev/null &&
        tesseract "$crop" - --psm 6 2>/dev/null | tr -s ' \n' ' '
}

flushed_beyond() { [ "$(trace_count page-flushed)" -gt "$1" ]; }
window_in_state() { [ "$(reader_window | cut -d' ' -f5)" = "$1" ]; }
window_not_in_state() { ! window_in_state "$1"; }
open_dialog_listed() { [ -n "$(titled_window Open)" ]; }
open_dialog_gone() { [ -z "$(titled_window Open)" ]; }
screen_width=1280
screen_height=1024

# The record's size after the close ending step $step: the first close's.
record_kept() {
    local size
    size=$(record_size)
    echo "$step: the record keeps $size"
    [ "$size" = "$first_record" ] ||
        step_fail "the close recorded $size, not $first_record as the first: $(grep -A3 MAIN_WP "$settings" | tr -d ' \\\n')"
}

# The size of page 1 the last time it was fitted, kept_page that of the page
# in the window before full screen.
fitted_page=""
kept_page=""

begin "first start"
start_reader
read_window
page_fitted "$(shot start-1)"
first_size="$win_w $win_h"
echo "$step: the window is $first_size ($win_state) at $win_x $win_y"
close_reader
first_record=$(record_size)
[ "$first_record" != none ] || fail "$step: the close kept no placement"
# The maximized start below begins from this placement, whatever the later
# steps make of it.
cp "$settings" "$scratch/first-close.reg"
echo "$step: the record keeps $first_record"

for start in 2 3 4 5; do
    begin "start $start, placement kept"
    start_reader
    read_window
    echo "$step: the window is $win_w $win_h ($win_state) at $win_x $win_y"
    [ "$win_w $win_h" = "$first_size" ] ||
        step_fail "the window is $win_w x $win_h, not $first_size as at the first close"
    page_fitted "$(shot start-$start)"
    [ "$start" -lt 5 ] || break
    close_reader
    record_kept
done

# The last start stays open for the keys.
begin "page turn"
first_colour=$(middle_colour "$(shot page-1)")
flushed=$(trace_count page-flushed)
desktop_keys Right
if wait_for_reader 60 "page 2 on screen (page-flushed after the key)" flushed_beyond "$flushed" &&
    settle; then
    turned=$(shot page-2)
    # Each page is a deeper blue than the one before.
    colour=$(middle_colour "$turned")
    blue_step=$((16#${colour:4:2} - 16#${first_colour:4:2}))
    echo "$step: the window's middle went from $first_colour to $colour"
    [ "$blue_step" -ge 24 ] || step_fail "the page shown is still $colour, as page 1 was"
    status=$(status_text "$turned")
    echo "$step: the status bar reads: $status"
    [[ $status == *"2/3 Pages"* ]] || step_fail "the status bar does not read 2/3 Pages: $status"
    # Full screen keeps the zoom of the page in the window, if it is whole.
    kept_page=""
    page_report "$turned" "$win_x" "$win_y" "$win_w" "$win_h" && kept_page="$page_w $page_h"
else
    step_fail "Right showed no page"
fi

begin "full screen"
before="$win_x $win_y $win_w $win_h"
desktop_keys f
if wait_for_reader 60 "the window to be full screen" window_in_state fullscreen && settle; then
    read_window
    [ "$win_x $win_y $win_w $win_h" = "0 0 $screen_width $screen_height" ] ||
        step_fail "full screen, the window covers $win_x $win_y $win_w $win_h, not the screen"
    if read_page "$(shot full-screen)" 0 0 "$screen_width" "$screen_height"; then
        # No bars: the view is the screen's height. The page keeps its zoom
        # (a page cut in the window had a zoom no check knows), centred.
        [ "$view_y $view_h" = "0 $screen_height" ] ||
            step_fail "the view is $view_h high at $view_y, not the screen's height: bars remain"
        if [ -n "$kept_page" ]; then
            page_sized "$kept_page" ||
                step_fail "the page is $page_w x $page_h, not $kept_page as in the window"
        fi
        near $((page_x - view_x)) $((view_x + view_w - page_x - page_w)) &&
            near "$page_y" $((screen_height - page_y - page_h)) ||
            step_fail "the page at $page_x $page_y is not centred in the view at $view_x $view_y ($view_w x $view_h)"
    fi
else
    step_fail "F did not make the window full screen: $(reader_window)"
fi

begin "Esc from full screen"
desktop_keys Escape
if wait_for_reader 60 "the window to leave full screen" window_not_in_state fullscreen &&
    settle; then
    read_window
    shot after-full-screen >/dev/null
    [ "$win_x $win_y $win_w $win_h" = "$before" ] ||
        step_fail "the window is at $win_x $win_y $win_w $win_h, not back at $before"
else
    step_fail "Esc did not end full screen: $(reader_window)"
fi

begin "open dialog"
read_window
desktop_keys ctrl+o
if wait_for_reader 60 "a window titled Open" open_dialog_listed && settle titled_window Open; then
    read -r dialog_x dialog_y dialog_w dialog_h <<<"$(titled_window Open)"
    echo "$step: the dialog is $dialog_w x $dialog_h at $dialog_x $dialog_y"
    ((dialog_x < win_x + win_w && dialog_x + dialog_w > win_x &&
        dialog_y < win_y + win_h && dialog_y + dialog_h > win_y)) ||
        step_fail "the dialog at $dialog_x $dialog_y does not overlap the window at $win_x $win_y"
    # Over the window, as a dialog of its own: its middle near the window's
    # middle (a desktop that places it as a window of its own puts it in a
    # corner or where windows cascade).
    ((2 * dialog_x + dialog_w - 2 * win_x - win_w <= win_w / 2 &&
        2 * win_x + win_w - 2 * dialog_x - dialog_w <= win_w / 2 &&
        2 * dialog_y + dialog_h - 2 * win_y - win_h <= win_h / 2 &&
        2 * win_y + win_h - 2 * dialog_y - dialog_h <= win_h / 2)) ||
        step_fail "the dialog at $dialog_x $dialog_y ($dialog_w x $dialog_h) is not centred over the window at $win_x $win_y ($win_w x $win_h)"
    shot open-dialog >/dev/null
    desktop_keys Escape
    wait_for_reader 60 "the Open dialog to close on Esc" open_dialog_gone ||
        step_fail "Esc did not close the dialog"
else
    step_fail "Ctrl+O showed no window titled Open: $(desktop_windows)"
fi
begin "close after the keys"
close_reader
record_kept

begin "maximized placement"
cat "$scratch/first-close.reg" >"$settings"
record_maximized || fail "$step: the record could not be rewritten"
start_reader
read_window
echo "$step: the window is $win_w $win_h ($win_state) at $win_x $win_y"
# The page is looked for in the window as the desktop lists it.
page_area=("$win_x" "$win_y" "$win_w" "$win_h")
known_fault=""
if [ "$desktop" = sway ]; then
    # sway tiles every window; it has no maximized state.
    :
elif [ "$desktop $mode $win_state" = "gnome wayland maximized" ] && [ "$win_w $win_h" = "$first_size" ]; then
    # GNOME Shell's own fault with this toolkit's native windows. The
    # window shows at either size then, so the page is looked for over the
    # area a maximized window covers; it must still show whole there, as
    # large as fitted and centred.
    known_fault="$step: GNOME Shell lists the window maximized at its normal size, $win_w x $win_h"
    echo "KNOWN FAULT of the desktop, not of the reader: $known_fault."
    echo "  $(gnome-shell --version), after maximizing a native Wayland window of this toolkit"
    echo "  version, sends it a configure back at its normal size while still marking it maximized:"
    echo "  the toolkit has committed one buffer of the old size after acknowledging the maximized"
    echo "  size. The reader runs under GNOME through XWayland unless the user chooses otherwise."
    page_area=("$win_x" "$win_y" $((screen_width - win_x)) $((screen_height - win_y)))
else
    [ "$win_state" = maximized ] || step_fail "the window came back $win_state, not maximized"
    ((win_w > ${first_size% *} && win_h > ${first_size#* })) ||
        step_fail "maximized, the window is $win_w x $win_h, no larger than its normal $first_size"
fi
if read_page "$(shot maximized)" "${page_area[@]}"; then
    page_sized "$fitted_page" ||
        step_fail "the page is $page_w x $page_h, not $fitted_page as fitted at the normal rectangle"
    # In the middle of the view's height, and of its width or, as a fitted
    # page, of the window's, the scroll bar's included (under the known
    # fault, of the window at either of its sizes).
    { near $((page_x - view_x)) $((view_x + view_w - page_x - page_w)) ||
        near "$page_x" $((win_w - page_x - page_w)) ||
        near "$page_x" $((page_area[2] - page_x - page_w)); } &&
        near $((page_y - view_y)) $((view_y + view_h - page_y - page_h)) ||
        step_fail "the page at $page_x $page_y is not centred in the view at $view_x $view_y ($view_w x $view_h)"
fi
close_reader

exit_if_failed_later "$failed_later steps failed under $desktop ($mode)"
if [ -n "$known_fault" ]; then
    echo "PASS: every step held under $desktop ($mode), but for the desktop's known fault: $known_fault"
else
    echo "PASS: every step held under $desktop ($mode)"
fi
