#!/usr/bin/env bash
# The shell checks' kit (scratch.sh) does what they rely on: the scratch home
# lies inside the scratch folder, its runtime folder private; the folder and
# what the check started are gone however the check ends; a skip says why
# and exits 77; faults told along the way end the check at its end, repeated
# there when asked; a wait that gives up says what it waited for, ends as
# soon as the process it depends on is gone, and reads at the pace asked
# for; a process that ended but is never reaped counts as ended. Each case
# is a small check run as its own bash, as ctest runs the real ones.
#   scratch_kit.sh
set -uo pipefail
kit=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/scratch.sh
# shellcheck source=scratch.sh
source "$kit"
make_scratch

# Runs the check given as text with the kit sourced; its output goes to
# $scratch/out, its status to $status.
run_check() {
    bash -c "set -uo pipefail; source '$kit'; $1" >"$scratch/out" 2>&1
    status=$?
}
output() { cat "$scratch/out"; }
# "name=value" lines the check printed, read back as the variable named.
printed() { sed -n "s/^$1=//p" "$scratch/out"; }

# --- the scratch home
run_check 'use_scratch_home
    echo "scratch=$scratch"
    for name in HOME XDG_DATA_HOME XDG_CONFIG_HOME XDG_CACHE_HOME XDG_RUNTIME_DIR; do
        echo "$name=${!name}"
    done
    echo "mode=$(stat -c %a "$XDG_RUNTIME_DIR")"
    [ -d "$HOME" ] && echo home=made'
[ "$status" -eq 0 ] || fail "use_scratch_home failed ($status):"$'\n'"$(output)"
home_scratch=$(printed scratch)
for name in HOME XDG_DATA_HOME XDG_CONFIG_HOME XDG_CACHE_HOME XDG_RUNTIME_DIR; do
    value=$(realpath -m "$(printed "$name")")
    [[ $value == "$home_scratch"/* ]] || fail "$name=$value lies outside the scratch folder $home_scratch"
done
[ "$(printed mode)" = 700 ] || fail "the runtime folder has mode $(printed mode), not 700"
[ "$(printed home)" = made ] || fail "the scratch home was not made"
[ ! -e "$home_scratch" ] || fail "the scratch folder $home_scratch outlived the check"
echo "ok: the scratch home lies in the scratch folder, which goes with the check"

# --- cleaning up after a failure, and after ctest's signal in a long command
# A check that starts a process in the background, then ends as $1 says.
ending_check() {
    echo 'make_scratch
        echo "scratch=$scratch"
        sleep 120 &
        sleeper=$!
        echo "sleeper=$sleeper"
        sleeping() { [ "$(cat /proc/$sleeper/comm 2>/dev/null)" = sleep ]; }
        wait_for 60 "sleep to start" sleeping
        stop_sleeper() { stop_processes "$sleeper"; echo "stopped sleeper"; }
        say_last() { echo "said last"; }
        at_exit say_last
        at_exit stop_sleeper
        echo ready
        '"$1"
}
# Its folder and process are gone, its exit functions ran latest first.
check_ending() {
    local ending=$1 expected=$2
    [ "$status" -eq "$expected" ] || fail "a check ended by $ending exited $status, not $expected:"$'\n'"$(output)"
    [ ! -e "$(printed scratch)" ] || fail "$ending left the scratch folder $(printed scratch)"
    kill -0 "$(printed sleeper)" 2>/dev/null && fail "$ending left the process it started running"
    [ "$(grep -E '^(stopped sleeper|said last)$' "$scratch/out")" = $'stopped sleeper\nsaid last' ] ||
        fail "$ending did not run its exit functions latest first:"$'\n'"$(output)"
}
run_check "$(ending_check 'fail "on purpose"')"
check_ending "a failure" 1
grep -qx "FAIL: on purpose" "$scratch/out" || fail "the failure was not told:"$'\n'"$(output)"

# Stopped during a two-minute command, it ends at once all the same. (The
# earlier check's output goes first: its "ready" would end the wait.)
: >"$scratch/out"
bash -c "set -uo pipefail; source '$kit'; $(ending_check 'sleep 120')" >"$scratch/out" 2>&1 &
check=$!
is_ready() { grep -qx ready "$scratch/out"; }
wait_for --while "$check" 60 "the check to start its process" is_ready || fail "the check did not start"
stopped_at=$SECONDS
kill -TERM "$check"
wait "$check"
status=$?
[ $((SECONDS - stopped_at)) -lt 60 ] ||
    fail "the check went on with its command for $((SECONDS - stopped_at)) s after the signal"
check_ending "a signal" 143
echo "ok: the scratch folder and the processes go when a check fails or is stopped"

# Processes stopped right after they were started, before they have become
# the program they run, leave the check's own folder alone.
# A signal that meets one just before it runs its program may be lost, so
# they are killed for good before the check waits for them.
run_check 'make_scratch
    started=()
    for ((i = 0; i < 20; i++)); do
        sleep 60 &
        started+=($!)
        kill -TERM $!
    done
    kill -KILL "${started[@]}" 2>/dev/null
    wait
    [ -d "$scratch" ] && echo kept'
# (Such a copy may say something as it goes; only the folder counts.)
grep -qx kept "$scratch/out" || fail "a process stopped as it started took the check's scratch folder:"$'\n'"$(output)"
echo "ok: a process stopped as it starts leaves the check's scratch folder"

# --- skips say why
run_check 'need_tools bash no-such-tool-here; echo "went on"'
[ "$status" -eq 77 ] || fail "a missing tool ended the check with $status, not 77"
grep -qx "SKIP: no-such-tool-here is not installed (scripts/install-deps.sh installs it)" "$scratch/out" ||
    fail "the skip did not name the missing tool:"$'\n'"$(output)"
grep -q "went on" "$scratch/out" && fail "the check went on without its tool"
echo "ok: a missing tool skips the check, naming it"

# --- faults found along the way end the check at the end, each told
run_check 'fail_later "first"; fail_later "second"; echo "went on"; exit_if_failed_later; echo passed'
[ "$status" -eq 1 ] || fail "two faults told later ended the check with $status, not 1"
[ "$(output)" = $'FAIL: first\nFAIL: second\nwent on' ] || fail "the faults were not all told:"$'\n'"$(output)"
# A long check repeats them at its end, under a heading of its own.
run_check 'fail_later "first"; echo "went on"; fail_later "second"; exit_if_failed_later "$failed_later faults"'
[ "$status" -eq 1 ] && [ "$(output)" = $'FAIL: first\nwent on\nFAIL: second\n2 faults:\n  first\n  second' ] ||
    fail "the faults were not repeated under the heading ($status):"$'\n'"$(output)"
run_check 'exit_if_failed_later "no faults"; echo passed'
[ "$status" -eq 0 ] && [ "$(output)" = passed ] || fail "a check with no faults did not go on:"$'\n'"$(output)"
echo "ok: faults told along the way fail the check at its end, repeated there if asked"

# --- waits
# A process that ends ends the wait on it long before its limit.
run_check 'sleep 0.3 &
    echo "pid=$!"
    wait_for --while $! 60 "something that never comes" false'
[ "$status" -eq 1 ] || fail "a wait on a process that ended returned $status"
[ "$(sed 1d "$scratch/out")" = "gave up waiting for something that never comes: process $(printed pid) ended" ] ||
    fail "the wait did not say what it waited for and why it gave up:"$'\n'"$(output)"
run_check "wait_for 1 'the flag file' test -e '$scratch/no-flag'"
[ "$status" -eq 1 ] && [ "$(output)" = "gave up waiting for the flag file after 1 s" ] ||
    fail "a wait past its limit did not say what it waited for:"$'\n'"$(output)"
run_check "flag='$scratch/flag'
    touch \"\$flag\"
    (sleep 0.3; rm \"\$flag\") &
    wait_for 600 'the flag to go' test ! -e \"\$flag\" && echo came"
[ "$status" -eq 0 ] && [ "$(output)" = came ] || fail "a wait for an event that came failed:"$'\n'"$(output)"
# A condition that compares readings is read at the pace asked for.
run_check "readings='$scratch/readings'
    : >\"\$readings\"
    third_reading() { echo \"\$EPOCHREALTIME\" >>\"\$readings\"; [ \$(wc -l <\"\$readings\") -ge 3 ]; }
    wait_for --every 0.3 600 'a third reading' third_reading && cat \"\$readings\""
[ "$status" -eq 0 ] || fail "a wait at a pace of its own failed:"$'\n'"$(output)"
awk 'NR > 1 && $1 - last < 0.3 {exit 1} {last = $1} END {exit NR != 3}' "$scratch/out" ||
    fail "the readings were not 0.3 s apart:"$'\n'"$(output)"
echo "ok: waits end when the event comes, say what they waited for when they give up"

# --- a process that ended but that its parent never reaps
# The sleep of 0.1 s is left to a parent that runs sleep 120 in its place,
# in a process group of its own, and never reaps it.
export zombie_file="$scratch/zombie"
run_check 'setsid bash -c "sleep 0.1 & echo \$! >\"\$zombie_file\"; exec sleep 120" &
    parent=$!
    stop_parent() { stop_processes "$parent"; }
    at_exit stop_parent
    unreaped() {
        local stat
        [ -s "$zombie_file" ] && read -r stat 2>/dev/null <"/proc/$(cat "$zombie_file")/stat" &&
            stat=${stat##*) } && [ "${stat%% *}" = Z ]
    }
    wait_for 60 "the process to end unreaped" unreaped || exit 2
    pid=$(cat "$zombie_file")
    process_ended "$pid" && echo "ended"
    process_ended "-$parent" || echo "its group goes on"
    started=$SECONDS
    wait_for --while "$pid" 600 "something that never comes" false
    stop_processes "$pid"
    echo "took=$((SECONDS - started))"'
[ "$status" -eq 0 ] || fail "the check on an unreaped process failed ($status):"$'\n'"$(output)"
grep -qx ended "$scratch/out" || fail "an unreaped process did not count as ended:"$'\n'"$(output)"
grep -qx "its group goes on" "$scratch/out" || fail "a group with a running member counted as ended:"$'\n'"$(output)"
grep -q "^gave up waiting for something that never comes: process [0-9]* ended$" "$scratch/out" ||
    fail "a wait on an unreaped process did not end with it:"$'\n'"$(output)"
# The stop's own limit is a minute.
[ "$(printed took)" -lt 60 ] || fail "the wait on and the stop of an unreaped process took their limits:"$'\n'"$(output)"
echo "ok: a process that ended but is not reaped counts as ended"

# --- an install that fails shows why
run_check "install_build '$scratch/no-build' '$scratch/prefix'"
[ "$status" -eq 1 ] && grep -q "^FAIL: cmake --install into .*/prefix failed:" "$scratch/out" &&
    [ "$(wc -l <"$scratch/out")" -gt 1 ] || fail "a failed install did not show cmake's message:"$'\n'"$(output)"
echo "ok: a failed install shows what cmake said"

echo "PASS: the shell checks' kit"
