# The desktop's control process (desktop_control.py), sourced by the
# desktops: started once a check, as the session's user, from a copy the
# user can read (the checkout may lie in a home only its owner enters).
# `ask` sends it a command and prints its answer; it fails, printing the
# error, when the command did.

start_control() {
    mkdir -p "$scratch/control"
    cp "$here"/desktops/*.py "$scratch/control/" && chmod -R a+rX "$scratch/control" ||
        fail "the desktop's control process could not be copied"
    set_user_command /usr/bin/python3 "$scratch/control/desktop_control.py" "$desktop"
    coproc control { cd "$user_home" && exec "${user_command[@]}" 2>"$scratch/control.log"; }
    exec {to_control}>&"${control[1]}" {from_control}<&"${control[0]}"
}

ask() {
    local line answer=()
    if echo "$*" >&"$to_control"; then
        while IFS= read -r -t 120 line <&"$from_control"; do
            if [ "$line" = . ]; then
                [ ${#answer[@]} -eq 0 ] || printf '%s\n' "${answer[@]}"
                [[ ${answer[0]:-} != error:* ]]
                return
            fi
            answer+=("$line")
        done
    fi
    echo "error: the desktop's control process did not answer '$*': $(tail -n 5 "$scratch/control.log")"
    return 1
}
