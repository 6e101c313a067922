# shellcheck shell=bash
# What every shell check needs, sourced by each of them:
#
#   fail MESSAGE...          says "FAIL: MESSAGE" and ends the check (1)
#   fail_later MESSAGE...    says it too but lets the check go on to find
#                            its other faults; exit_if_failed_later ends it
#                            (1) when there was one
#   exit_if_failed_later [HEADING]
#                            with a HEADING, first says it and repeats the
#                            faults under it, for a long check whose faults
#                            lie far apart in its output
#   skip REASON...           says "SKIP: REASON" and ends the check as
#                            skipped (77, ctest's SKIP_RETURN_CODE)
#   need_tools TOOL...       skips, naming the first tool not installed
#   make_scratch             a fresh folder, $scratch, gone when the check ends
#   use_scratch_home         HOME and XDG_{DATA,CONFIG,CACHE}_HOME in
#                            $scratch, XDG_RUNTIME_DIR there too (0700)
#   install_build BUILD PREFIX   `cmake --install` of a build folder
#   at_exit FUNCTION         runs FUNCTION when the check ends, however it
#                            ends, the latest first, before $scratch goes
#   stop_processes PID...    ends processes the check started (or process
#                            groups, as -PGID) and waits until they are gone
#   process_ended PID        whether the process (or group, as -PGID) has
#                            ended; one its parent has not reaped yet has
#   wait_for [--while PID] [--every SECONDS] SECONDS WHAT COMMAND...
#                            polls COMMAND until it succeeds, ten times a
#                            second unless --every says otherwise
#
# A check is a bash script run with `set -uo pipefail`.

fail() {
    echo "FAIL: $*"
    exit 1
}

failed_later=0
faults_told_later=()
fail_later() {
    echo "FAIL: $*"
    failed_later=$((failed_later + 1))
    faults_told_later+=("$*")
}
exit_if_failed_later() {
    [ "$failed_later" -eq 0 ] && return 0
    if [ $# -gt 0 ]; then
        echo "$*:"
        printf '  %s\n' "${faults_told_later[@]}"
    fi
    exit 1
}

# A skip is never silent: ctest shows the reason with --output-on-failure
# and in its log.
skip() {
    echo "SKIP: $*"
    exit 77
}

need_tools() {
    local tool
    for tool in "$@"; do
        command -v "$tool" >/dev/null ||
            skip "$tool is not installed (scripts/install-deps.sh installs it)"
    done
}

exit_commands=()
scratch_folders=()
at_exit() {
    exit_commands+=("$1")
}
# A process started in the background is a copy of this shell, trap and
# all, until it runs its program; a signal that ends it before then (a stop
# right after the start) would run the trap there and take the scratch folder
# from under the check. Only the shell that sourced the kit cleans up. Which
# process runs the trap is asked of the kernel: in such a copy, BASHPID has
# been seen to name the shell it was copied from.
read -r kit_shell kit_shell_stat </proc/self/stat
run_exit_commands() {
    local process rest i
    read -r process rest </proc/self/stat
    [ "$process" = "$kit_shell" ] || return 0
    for ((i = ${#exit_commands[@]} - 1; i >= 0; i--)); do
        "${exit_commands[i]}"
    done
    [ ${#scratch_folders[@]} -eq 0 ] || rm -rf "${scratch_folders[@]}"
}
# bash runs it also when a signal ends the check (ctest's, at its time
# limit), and at once. No trap is set for the signals themselves: bash would
# run it only after the command in the foreground, a long wait perhaps.
trap run_exit_commands EXIT

make_scratch() {
    scratch=$(mktemp -d) || fail "no temporary folder could be made"
    scratch_folders+=("$scratch")
}

# The programs under test and the desktop's tools keep their settings,
# caches and sockets here, never in the real home. Only the home and the
# runtime folder are made, as on a fresh account; the others are made by
# whatever writes into them.
use_scratch_home() {
    [ -n "${scratch:-}" ] || make_scratch
    export HOME="$scratch/home" XDG_DATA_HOME="$scratch/data" XDG_CONFIG_HOME="$scratch/config"
    export XDG_CACHE_HOME="$scratch/cache" XDG_RUNTIME_DIR="$scratch/runtime"
    mkdir -p "$HOME" "$XDG_RUNTIME_DIR"
    chmod 700 "$XDG_RUNTIME_DIR"
}

# A process that has ended but is not reaped yet (a zombie) has ended: its
# parent may be one that reaps late or never (a desktop's process that is
# being ended too, or an init that does not reap), and a wait on it would
# last until then. A group has ended when each of its members has.
process_ended() {
    kill -0 -- "$1" 2>/dev/null || return 0
    local stat fields
    if [[ $1 == -* ]]; then
        for stat in /proc/[0-9]*/stat; do
            read -r fields 2>/dev/null <"$stat" || continue
            # After the name in parentheses, which may hold anything: the
            # state, the parent and the group.
            read -r -a fields <<<"${fields##*) }"
            [ "${fields[2]}" = "${1#-}" ] && [ "${fields[0]}" != Z ] && return 1
        done
        return 0
    fi
    read -r fields 2>/dev/null <"/proc/$1/stat" || return 0
    fields=${fields##*) }
    [ "${fields%% *}" = Z ]
}
# Gently first, then by force after a minute: a process that takes its time
# to end on a busy machine gets it, and one that ignores the signal, or that
# it met just as it started (bash may lose it then), does not hold the check.
stop_processes() {
    local target
    for target in "$@"; do
        [ -z "$target" ] || kill -TERM -- "$target" 2>/dev/null
    done
    for target in "$@"; do
        [ -n "$target" ] || continue
        wait_for 60 "process $target to end" process_ended "$target" >/dev/null ||
            kill -KILL -- "$target" 2>/dev/null
        # Reaped if it is a child of the check; a group is gone with its last.
        wait "${target#-}" 2>/dev/null
        until process_ended "$target"; do sleep 0.1; done
    done
}

install_build() {
    local build=$1 prefix=$2 log
    log=$(cmake --install "$build" --prefix "$prefix" 2>&1) ||
        fail "cmake --install into $prefix failed:"$'\n'"$log"
}

# Waits for an event by polling COMMAND, ten times a second or every
# --every SECONDS (a condition that compares readings, such as "keeps
# still", sets the pace of its readings so), until it succeeds. The limit
# is a last resort, for an event that never comes: it must hold on a machine
# ten times slower than a busy one. On giving up, or when the process
# --while names ends first, says what it waited for and returns 1; the
# caller says what that means.
wait_for() {
    local watched="" every=0.1
    while :; do
        case $1 in
            --while) watched=$2 ;;
            --every) every=$2 ;;
            *) break ;;
        esac
        shift 2
    done
    local limit=$1 what=$2
    shift 2
    local deadline=$((SECONDS + limit))
    until "$@"; do
        if [ -n "$watched" ] && process_ended "$watched"; then
            "$@" && return 0
            echo "gave up waiting for $what: process $watched ended"
            return 1
        fi
        if [ "$SECONDS" -ge "$deadline" ]; then
            echo "gave up waiting for $what after $limit s"
            return 1
        fi
        sleep "$every"
    done
}
