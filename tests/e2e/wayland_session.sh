# A desktop session for the desktop checks, sourced after the shell checks'
# kit (tests/lib/scratch.sh): the scratch folder with a home for an ordinary
# user (compositors refuse to run as root, and the reader must meet the
# permissions a user meets), commands run as that user in the session's
# environment, the reader copied where that user can run it, and, at exit,
# every process of the session ended, the X locks it left removed and its
# sanitizer reports collected.

# shellcheck source=session_processes.sh
source "$(dirname "${BASH_SOURCE[0]}")/session_processes.sh"

make_scratch
chmod 755 "$scratch"
# Root runs the session as nobody; anyone else as themselves.
if [ "$(id -u)" -eq 0 ]; then
    need_tools setpriv
    session_uid=65534
    session_gid=65534
else
    session_uid=$(id -u)
    session_gid=$(id -g)
fi
# The session's home and runtime folder are its user's, and only its
# commands get them (set_user_command): the check's own commands keep their
# environment, since the session's processes are found by their runtime
# folder (session_processes).
user_home="$scratch/home"
runtime_dir="$scratch/runtime"
settings="$user_home/.config/Marrowdale/settings.reg"
mkdir -p "$user_home/.config" "$user_home/.local/share" "$user_home/.cache" "$runtime_dir" \
    "$scratch/reports" "$scratch/shots"
chmod 700 "$runtime_dir"
chown -R "$session_uid:$session_gid" "$user_home" "$runtime_dir" "$scratch/reports" \
    "$scratch/shots"

# Variables every command of the session sees besides its home's, set by
# the desktop's start (its display, its bus).
session_environment=()

# Each sanitizer writes its reports where the user can, and they are moved
# to where the run collects them at exit. A suppressions file is copied
# where the user can read it.
sanitizer_environment=()
report_moves=()
for variable in ASAN_OPTIONS UBSAN_OPTIONS LSAN_OPTIONS; do
    options=${!variable:-}
    [ -n "$options" ] || continue
    rewritten=()
    IFS=: read -ra parts <<<"$options"
    for part in "${parts[@]}"; do
        case $part in
            log_path=stderr | log_path=stdout) ;;
            log_path=*)
                prefix=${part#log_path=}
                report_moves+=("$(dirname "$prefix")")
                part="log_path=$scratch/reports/$(basename "$prefix")"
                ;;
            suppressions=*)
                copy="$scratch/$variable-suppressions.txt"
                cp "${part#suppressions=}" "$copy" && chmod 644 "$copy"
                part="suppressions=$copy"
                ;;
        esac
        rewritten+=("$part")
    done
    sanitizer_environment+=("$variable=$(
        IFS=:
        echo "${rewritten[*]}"
    )")
done

# The command line that runs a command as the session's user, with nothing
# of this process's environment but the session's, left in `user_command`.
set_user_command() {
    user_command=()
    [ "$(id -u)" -eq 0 ] &&
        user_command+=(setpriv --reuid="$session_uid" --regid="$session_gid" --clear-groups)
    user_command+=(env -i PATH=/usr/bin:/bin HOME="$user_home" XDG_RUNTIME_DIR="$runtime_dir"
        XDG_CONFIG_HOME="$user_home/.config" XDG_DATA_HOME="$user_home/.local/share"
        XDG_CACHE_HOME="$user_home/.cache" LANG=C.UTF-8 "${sanitizer_environment[@]}"
        "${session_environment[@]}" "$@")
}

as_user() {
    set_user_command "$@"
    "${user_command[@]}"
}

# Starts a command as the session's user, in a session of its own whose
# processes all end at exit, its output to the log $1; its id is left in
# `started`.
sessions=()
start_as_user() {
    local log=$1
    shift
    set_user_command "$@"
    # Not a group leader, setsid runs the command in this very process; it
    # works in the user's home, not in the folder the check was started in.
    (cd "$user_home" && exec setsid "${user_command[@]}") >"$log" 2>&1 </dev/null &
    started=$!
    sessions+=("$started")
}

# Every process of the started sessions, and any other that runs with the
# session's runtime folder (a service a bus started, a display server a
# compositor started in a session of its own). One that has ended but is
# not reaped yet is no longer of them.
session_processes() {
    local sid
    for sid in "${sessions[@]}"; do
        ps -o pid=,stat= -s "$sid" | awk '$2 !~ /^Z/ {print $1}'
    done
    runtime_processes "$runtime_dir"
}

# Ends them all, and those they started meanwhile, then removes the X locks
# they leave.
end_session_processes() {
    stop_all session_processes
    remove_x_locks "${stopped[@]}"
}

# A compositor ended by a signal leaves its X display's lock and socket
# behind: those of the ended processes go.
remove_x_locks() {
    local lock pid display
    for lock in /tmp/.X*-lock; do
        [ -f "$lock" ] || continue
        pid=$(tr -d ' \n' <"$lock")
        [[ " $* " == *" $pid "* ]] || continue
        display=${lock#/tmp/.X}
        display=${display%-lock}
        rm -f "$lock" "/tmp/.X11-unix/X$display"
    done
}

# Once the session's processes have ended (at_exit runs the latest first),
# their sanitizer reports are moved to where the run collects them, and the
# screenshots are kept for a look when PANELVUE_E2E_SHOTS names a folder.
keep_reports_and_shots() {
    local folder
    for folder in "${report_moves[@]}"; do
        find "$scratch/reports" -type f -exec mv -t "$folder" {} + 2>/dev/null
    done
    if [ -n "${PANELVUE_E2E_SHOTS:-}" ]; then
        mkdir -p "$PANELVUE_E2E_SHOTS" && cp "$scratch"/shots/* "$PANELVUE_E2E_SHOTS/" 2>/dev/null
    fi
}
at_exit keep_reports_and_shots
at_exit end_session_processes

# A temporary folder inside one only its owner enters is no use to the user.
as_user test -w "$user_home" ||
    skip "the session's user ($session_uid) cannot reach the scratch folder $scratch (TMPDIR)"

# The reader and its extractor, copied where the session's user can run
# them: a build folder may lie in a home that user cannot enter. The reader
# finds its extractor at core/7z beside itself.
install_reader() {
    local built=$1
    mkdir -p "$scratch/reader"
    cp "$built" "$scratch/reader/panelvue" || fail "the reader could not be copied"
    cp -R "$(dirname "$built")/core" "$scratch/reader/" || fail "the extractor could not be copied"
    chmod -R a+rX "$scratch/reader"
    reader="$scratch/reader/panelvue"
}
