#!/usr/bin/env bash
# The X server goes away under the reader while it shows a comic, as when a
# session's server ends before its programs: the toolkit ends the reader,
# which must end with the toolkit's status (1), not crash on the way out,
# and leave no work folder behind. Skips (exit 77) only when no X server can
# start.
#   display_gone.sh <reader executable> <e2e_helper executable>
set -uo pipefail

reader=$1
helper=$2
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
export PANELVUE_E2E_WM=${PANELVUE_E2E_WM:-none}
source "$here/x_session.sh"

comic="$scratch/framed.cbz"
"$helper" framed-comic "$comic" 3 || fail "the comic could not be made"
trace="$scratch/trace.log"

work_folders() { find "$XDG_DATA_HOME" -type d -name 'tmpImageName*' 2>/dev/null; }
has_work_folder() { [ -n "$(work_folders)" ]; }

QT_LOGGING_RULES="panelvue.trace=true" start_reader 2>"$trace"
wait_for --while "$reader_pid" 120 "page 1 on screen (page-flushed)" \
    grep -q " page-flushed$" "$trace" || fail "page 1 was never shown"
has_work_folder || fail "the comic was shown without a work folder: nothing to check"

kill -KILL "$xvfb_pid"
wait_for 60 "the reader to end once its X server had gone" reader_ended ||
    fail "the reader went on without its X server"
wait "$reader_pid"
status=$?
# Its number may be another process's by the time the session ends.
kept=()
for pid in "${pids[@]}"; do
    [ "$pid" = "$reader_pid" ] || kept+=("$pid")
done
pids=("${kept[@]}")

[ "$status" -eq 1 ] || fail "the reader ended with status $status, not the toolkit's 1" \
    "($((status > 128 ? status - 128 : 0)) is the signal that ended it, if any):"$'\n'"$(tail -n 20 "$trace")"
leftover=$(work_folders)
[ -z "$leftover" ] || fail "the work folder outlived the reader: $leftover"
echo "PASS: the reader ended with status 1 once its X server had gone, its work folder deleted"
