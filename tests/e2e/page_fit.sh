#!/usr/bin/env bash
# Page 1 is fitted to the view the window really has, at every start: on the
# first (no placement kept), on the next ones (the placement kept at the last
# close, applied before the window manager has framed the window), and with
# a kept placement that no longer meets a screen. Page 1 has a red frame: the
# whole frame must show inside the view, between the bars, placed as a fitted
# page is, and the view must not change size once the page is on screen (the
# page would jump). Run under each window manager PANELVUE_E2E_WM names.
# Skips (exit 77) only when no X server or window manager can start.
#   page_fit.sh <reader executable> <e2e_helper executable>
set -uo pipefail

reader=$1
helper=$2
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$here/x_session.sh"

comic="$scratch/framed.cbz"
"$helper" framed-comic "$comic" 3 || fail "the comic could not be made"
trace="$scratch/trace.log"

# Starts the reader with its trace on and checks page 1 as the user sees it.
check_start() {
    local what=$1
    QT_LOGGING_RULES="panelvue.trace=true" start_reader 2>"$trace"
    # A slow build (the sanitizers') may show its window before page 1.
    wait_for --while "$reader_pid" 120 "page 1 on screen (page-flushed)" \
        grep -q " page-flushed$" "$trace" || fail "$what: page 1 was never shown"
    local outcome
    outcome=$("$helper" page-fit $(client_geometry)) || fail "$what: $outcome"
    echo "$what: $outcome"
    # Once a page has been painted, the view keeps its size.
    awk '/ page-painted$/ {painted = 1} / view-resized$/ && painted {moved = 1}
         END {exit moved}' "$trace" || fail "$what: the view changed size after page 1 was shown"
}

check_start "first start"
close_reader
[ -s "$settings" ] || fail "the close kept no placement"
check_start "second start, placement kept"
close_reader
check_start "third start, placement kept"
close_reader

# A placement far off every screen is brought back onto the primary screen.
# Normal, at 40000,40000, 896 pixels square.
off_screen='"MAIN_WP"=hex:2c,00,00,00,00,00,00,00,01,00,00,00,00,00,00,00,00,00,00,00,00,00,00,00,00,00,00,00,40,9c,00,00,40,9c,00,00,c0,9f,00,00,c0,9f,00,00'
awk -v record="$off_screen" '
    /^"MAIN_WP"=/ {skipping = 1; print record; next}
    skipping && /^  / {next}
    {skipping = 0; print}' "$settings" >"$settings.new" && mv "$settings.new" "$settings"
grep -q '^"MAIN_WP"=hex:2c' "$settings" || fail "the placement could not be replaced"
check_start "placement off every screen"
close_reader
echo "PASS: page 1 whole and fitted at every start under $wm"
