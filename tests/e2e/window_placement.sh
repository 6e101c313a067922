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

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$here/x_session.sh"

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
wait_for 60 "the window to be maximized" is_maximized ||
    fail "the window manager did not maximize the window"
settle
close_reader
start_reader
wait_for 60 "the window to come back maximized" is_maximized ||
    fail "the window closed maximized came back normal"
wmctrl -i -r "$window" -b remove,maximized_vert,maximized_horz
is_normal() { ! is_maximized; }
wait_for 60 "the window to be restored" is_normal ||
    fail "the window manager did not restore the window"
# The state is taken back before the frame is given its size again, and on
# a loaded machine the window manager may be a while about the second.
back_where_closed() { [ "$(frame_geometry)" = "$first" ]; }
wait_for 60 "the window to return to its rectangle" back_where_closed
settle
geometry=$(frame_geometry)
[ "$geometry" = "$first" ] || fail "un-maximized, the window is at $geometry, not at $first"
close_reader
echo "PASS: the window stayed at $first over $runs runs and came back maximized"
