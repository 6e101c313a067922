# The X display of the XWayland server a compositor started, sourced by the
# desktops whose compositor picks the display itself: read from that
# server's command line (its display and its authority file), never assumed.

# Sets x_environment once the compositor's XWayland runs; fails otherwise.
find_xwayland() {
    wait_for 60 "the compositor's XWayland" xwayland_found ||
        fail "$desktop started no XWayland: $(tail -n 20 "$desktop_log")"
}

xwayland_found() {
    local pid arguments i display="" authority=""
    for pid in $(session_processes); do
        [ "$(cat "/proc/$pid/comm" 2>/dev/null)" = Xwayland ] || continue
        mapfile -d '' arguments <"/proc/$pid/cmdline"
        for ((i = 1; i < ${#arguments[@]}; i++)); do
            case ${arguments[i]} in
                :*) display=${arguments[i]} ;;
                -auth) authority=${arguments[i + 1]:-} ;;
            esac
        done
        [ -n "$display" ] && [ -S "/tmp/.X11-unix/X${display#:}" ] || continue
        x_environment=(DISPLAY="$display")
        [ -z "$authority" ] || x_environment+=(XAUTHORITY="$authority")
        return 0
    done
    return 1
}
