# shellcheck shell=bash
# The processes of a check's session found by the runtime folder they run
# with, sourced after the shell checks' kit (tests/lib/scratch.sh): a
# session bus starts its services, and a compositor its display server, in
# sessions of their own, which only their environment ties to the check.
#   runtime_processes DIR   every process that runs with DIR as its
#                           XDG_RUNTIME_DIR, this shell left out
#   stop_all LISTER...      ends the processes the command LISTER... lists,
#                           again until it lists none (they may start
#                           others as they end); their ids in `stopped`
#
# The lister runs in a copy of this shell, which is not of the session even
# where the check exported the session's runtime folder: the environment a
# process shows is the one it was started with. Nothing is piped after it,
# since a program started with that export would be listed.

runtime_processes() {
    local environ pid
    for environ in /proc/[0-9]*/environ; do
        pid=${environ#/proc/}
        pid=${pid%/environ}
        [ "$pid" = "$$" ] && continue
        grep -qzxF "XDG_RUNTIME_DIR=$1" "$environ" 2>/dev/null && echo "$pid"
    done
}

stop_all() {
    local pids
    stopped=()
    mapfile -t pids < <("$@")
    while [ ${#pids[@]} -gt 0 ]; do
        stopped+=("${pids[@]}")
        stop_processes "${pids[@]}"
        mapfile -t pids < <("$@")
    done
}
