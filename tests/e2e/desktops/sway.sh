# sway, a tiling compositor, for the desktop checks: headless with one
# 1280x1024 output, its XWayland started when the first X client connects.
# Sourced after wayland_session.sh; defines what desktop_check.sh asks of
# every desktop, and sway_start, the compositor alone, for a check that
# reads the reader's window by other means.

desktop_tools=(sway grim wtype xdotool /usr/bin/python3)
source "$here/desktops/control.sh"

desktop_start() {
    sway_start
    start_control
}

# Starts sway as the session's user, its Wayland display and IPC socket put
# in the session's environment and its X display in x_environment; skips
# where sway cannot start.
sway_start() {
    # The config's exec runs once sway is up, with its X display named.
    cat >"$scratch/sway.config" <<'CONFIG'
output HEADLESS-1 resolution 1280x1024 position 0 0
xwayland enable
exec echo "$DISPLAY" >"$XDG_RUNTIME_DIR/x-display"
CONFIG
    chmod 644 "$scratch/sway.config"
    start_as_user "$scratch/sway.log" env WLR_BACKENDS=headless WLR_LIBINPUT_NO_DEVICES=1 \
        WLR_RENDERER=pixman sway -c "$scratch/sway.config"
    local sway=$started
    wait_for --while "$sway" 60 "sway to run its config's exec" test -s "$runtime_dir/x-display"
    test -s "$runtime_dir/x-display" ||
        skip "sway could not start here: $(tail -n 20 "$scratch/sway.log")"
    local ipc wayland
    ipc=$(find "$runtime_dir" -maxdepth 1 -name 'sway-ipc.*.sock' | head -n1)
    wayland=$(find "$runtime_dir" -maxdepth 1 -type s -name 'wayland-*' -printf '%f\n' | head -n1)
    session_environment=(WAYLAND_DISPLAY="$wayland" SWAYSOCK="$ipc" XDG_CURRENT_DESKTOP=sway
        XDG_SESSION_TYPE=wayland)
    x_environment=(DISPLAY="$(cat "$runtime_dir/x-display")")
}

desktop_windows() { ask windows; }
desktop_screenshot() { ask shot "$1"; }
desktop_close() { ask close "$1"; }

# Keys as "Right", "f", "ctrl+o". wtype's virtual keyboard loses a first
# key sent before the client has its keymap, hence its pause; X clients get
# theirs from xdotool, since wtype's modifiers do not reach them reliably.
desktop_keys() {
    local key
    for key in "$@"; do
        if [ "$mode" = xwayland ]; then
            as_user env "${x_environment[@]}" xdotool key "$key"
        elif [[ $key == ctrl+* ]]; then
            as_user wtype -s 600 -M ctrl -k "${key#ctrl+}" -m ctrl
        else
            as_user wtype -s 600 -k "$key"
        fi
    done
}

