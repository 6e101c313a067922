# GNOME Shell for the desktop checks: headless, on a virtual 1280x1024
# monitor, in a session bus of its own with a stand-in system bus. Its
# settings are a key file in the scratch home: no animations (a screenshot
# would catch a window on its way), no notification banners over the
# window, and the check's extension, which turns on the unsafe mode that
# listing windows through the shell's Eval needs. Sourced after
# wayland_session.sh; defines what desktop_check.sh asks of every desktop.

desktop_tools=(gnome-shell dbus-run-session dbus-daemon /usr/bin/python3)
source "$here/desktops/control.sh"
source "$here/desktops/xwayland.sh"

gnome_extension=desktop-check@panelvue.example.com

write_gnome_settings() {
    local version extension="$user_home/.local/share/gnome-shell/extensions/$gnome_extension"
    version=$(gnome-shell --version | awk '{print $3}')
    mkdir -p "$extension" "$user_home/.config/glib-2.0/settings"
    # An extension names the shell versions it was made for.
    cat >"$extension/metadata.json" <<JSON
{"uuid": "$gnome_extension", "name": "Desktop check", "shell-version": ["${version%%.*}"],
 "description": "Lets the desktop checks list windows through Eval"}
JSON
    cat >"$extension/extension.js" <<'JS'
function init() {
    return {
        enable() { global.context.unsafe_mode = true; },
        disable() { global.context.unsafe_mode = false; },
    };
}
JS
    cat >"$user_home/.config/glib-2.0/settings/keyfile" <<KEYFILE
[org/gnome/shell]
enabled-extensions=['$gnome_extension']

[org/gnome/desktop/interface]
enable-animations=false

[org/gnome/desktop/notifications]
show-banners=false
KEYFILE
    chown -R "$session_uid:$session_gid" "$user_home"
}

desktop_start() {
    write_gnome_settings
    # Inside the session bus: a stand-in system bus (the shell asks it for
    # logins and accounts), then the shell; the session bus's address is
    # left for the check.
    cat >"$scratch/gnome-session.sh" <<'SESSION'
dbus-daemon --session --nofork --address="unix:path=$XDG_RUNTIME_DIR/system-bus" &
until [ -S "$XDG_RUNTIME_DIR/system-bus" ]; do sleep 0.1; done
export DBUS_SYSTEM_BUS_ADDRESS="unix:path=$XDG_RUNTIME_DIR/system-bus"
echo "$DBUS_SESSION_BUS_ADDRESS" >"$XDG_RUNTIME_DIR/session-bus"
exec gnome-shell --headless --wayland --virtual-monitor 1280x1024 --wayland-display=wayland-check
SESSION
    chmod 644 "$scratch/gnome-session.sh"
    desktop_log="$scratch/gnome-shell.log"
    start_as_user "$desktop_log" env GSETTINGS_BACKEND=keyfile XDG_SESSION_TYPE=wayland \
        XDG_CURRENT_DESKTOP=GNOME dbus-run-session -- bash "$scratch/gnome-session.sh"
    compositor=$started
    wait_for --while "$compositor" 60 "GNOME Shell's Wayland socket" \
        test -S "$runtime_dir/wayland-check"
    test -S "$runtime_dir/wayland-check" ||
        skip "GNOME Shell could not start here: $(tail -n 20 "$desktop_log")"
    session_environment=(WAYLAND_DISPLAY=wayland-check XDG_CURRENT_DESKTOP=GNOME
        XDG_SESSION_TYPE=wayland DBUS_SESSION_BUS_ADDRESS="$(cat "$runtime_dir/session-bus")")
    start_control
    local answer
    if ! answer=$(ask ready); then
        # A compositor that ended on its way up cannot start here.
        process_ended "$compositor" && skip "GNOME Shell could not start here: $(tail -n 20 "$desktop_log")"
        fail "GNOME Shell did not get ready: $answer
$(tail -n 20 "$desktop_log")"
    fi
    [ "$mode" = wayland ] || find_xwayland
}

desktop_windows() { ask windows; }
desktop_screenshot() { ask shot "$1"; }
desktop_keys() { ask keys "$@" >/dev/null; }
desktop_close() { ask close "$1"; }
