# KWin (KDE Plasma's compositor) for the desktop checks: on a virtual
# 1280x1024 screen, with XWayland, in a session bus of its own. Sourced
# after wayland_session.sh; defines what desktop_check.sh asks of every
# desktop. Keys go through the check's fake input client ($key_sender),
# KWin offering no virtual keyboard.

desktop_tools=(kwin_wayland dbus-run-session /usr/bin/python3)
source "$here/desktops/control.sh"
source "$here/desktops/xwayland.sh"

desktop_start() {
    [ -n "$key_sender" ] ||
        skip "the fake input client was not built: libwayland-dev, plasma-wayland-protocols or wayland-scanner was missing when the build was configured (scripts/install-deps.sh installs them)"
    mkdir -p "$scratch/kwin"
    # KWin's file capabilities keep it from starting in a container; a
    # plain copy has none. The key sender is copied where the user can run it.
    cp /usr/bin/kwin_wayland "$scratch/kwin/kwin_wayland" &&
        cp "$key_sender" "$scratch/kwin/kwin_fake_keys" && chmod -R a+rX "$scratch/kwin" ||
        fail "KWin or the key sender could not be copied"
    cat >"$scratch/kwin-session.sh" <<'SESSION'
echo "$DBUS_SESSION_BUS_ADDRESS" >"$XDG_RUNTIME_DIR/session-bus"
exec "$KWIN" --virtual --xwayland --width 1280 --height 1024 --socket wayland-check --no-lockscreen
SESSION
    chmod 644 "$scratch/kwin-session.sh"
    desktop_log="$scratch/kwin.log"
    # Screenshots and fake input are granted without asking; what scripts
    # print goes to the log, where the control process reads it.
    start_as_user "$desktop_log" env KWIN="$scratch/kwin/kwin_wayland" \
        KWIN_SCREENSHOT_NO_PERMISSION_CHECKS=1 KWIN_WAYLAND_NO_PERMISSION_CHECKS=1 \
        QT_LOGGING_RULES="kwin_scripting=true" XDG_SESSION_TYPE=wayland XDG_CURRENT_DESKTOP=KDE \
        dbus-run-session -- bash "$scratch/kwin-session.sh"
    compositor=$started
    wait_for --while "$compositor" 60 "KWin's Wayland socket" test -S "$runtime_dir/wayland-check"
    test -S "$runtime_dir/wayland-check" ||
        skip "KWin could not start here: $(tail -n 20 "$desktop_log")"
    session_environment=(WAYLAND_DISPLAY=wayland-check XDG_CURRENT_DESKTOP=KDE
        XDG_SESSION_TYPE=wayland DBUS_SESSION_BUS_ADDRESS="$(cat "$runtime_dir/session-bus")"
        KWIN_LOG="$desktop_log")
    start_control
    local answer
    if ! answer=$(ask ready); then
        # A compositor that ended on its way up cannot start here.
        process_ended "$compositor" && skip "KWin could not start here: $(tail -n 20 "$desktop_log")"
        fail "KWin did not get ready: $answer
$(tail -n 20 "$desktop_log")"
    fi
    [ "$mode" = wayland ] || find_xwayland
}

desktop_windows() { ask windows; }
desktop_screenshot() { ask shot "$1"; }
desktop_keys() { as_user "$scratch/kwin/kwin_fake_keys" "$@"; }
desktop_close() { ask close "$1"; }
