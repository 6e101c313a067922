#!/usr/bin/env bash
# The cover thumbnailer as Xfce's file manager gets it: from tumblerd over
# D-Bus, which runs a thumbnailer that its data folders register for a type
# and caches what it writes. When that thumbnailer fails, tumblerd tries the
# next one for the type (Evince's claims comics too), which would hide our
# failures: its data folders here are the prefix the reader is installed
# into and one holding the system's MIME database, nothing else. tumblerd
# runs on a private session bus with a scratch cache. It must cache the
# comic's cover, for both comic types, in both sizes asked for; then, with
# the installed thumbnailer swapped for a program that fails, it must cache
# nothing: no other thumbnailer or tumbler plugin made the thumbnails.
# Skips (77) when tumbler or the D-Bus tools are missing.
#   tumbler.sh <build folder> <cover helper>
set -uo pipefail
# shellcheck source=client_cases.sh
source "$(dirname "${BASH_SOURCE[0]}")/client_cases.sh"

build=$(cd "$1" && pwd)
helper=$2

fail() {
    echo "FAIL: $*"
    exit 1
}

tumblerd=""
for candidate in /usr/lib/*/tumbler-1/tumblerd /usr/lib/tumbler-1/tumblerd /usr/libexec/tumblerd; do
    [ -x "$candidate" ] && tumblerd=$candidate && break
done
if [ -z "$tumblerd" ]; then
    echo "SKIP: tumblerd is not installed (scripts/install-deps.sh installs tumbler)"
    exit 77
fi
for tool in dbus-daemon dbus-monitor gdbus md5sum; do
    if ! command -v "$tool" >/dev/null; then
        echo "SKIP: $tool is not installed (scripts/install-deps.sh installs it)"
        exit 77
    fi
done

scratch=$(mktemp -d)
# The comic's URI below escapes the blank in its name and nothing else.
[[ $scratch =~ ^[A-Za-z0-9/._-]+$ ]] || fail "the temporary folder $scratch needs escaping in a URI"
bus_pid="" tumbler_pid="" monitor_pid=""
# Ends a process started here and waits until it is gone.
stop() {
    local pid=$1
    [ -n "$pid" ] || return 0
    kill -TERM "$pid" 2>/dev/null
    for ((i = 0; i < 50; i++)); do
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
    done
    kill -KILL "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
}
cleanup() {
    stop "$monitor_pid"
    stop "$tumbler_pid"
    stop "$bus_pid"
    rm -rf "$scratch"
}
trap cleanup EXIT
trap 'exit 143' TERM INT HUP

prefix="$scratch/prefix"
if ! cmake --install "$build" --prefix "$prefix" >"$scratch/install.log" 2>&1; then
    fail "cmake --install failed:"$'\n'"$(cat "$scratch/install.log")"
fi
thumbnailer="$prefix/bin/panelvue-thumbnailer"
[ -f "$prefix/share/thumbnailers/panelvue.thumbnailer" ] ||
    fail "cmake --install put no share/thumbnailers/panelvue.thumbnailer"
[ -x "$thumbnailer" ] || fail "cmake --install put no executable bin/panelvue-thumbnailer"

export HOME="$scratch/home" XDG_CACHE_HOME="$scratch/cache" XDG_DATA_HOME="$scratch/data"
export XDG_CONFIG_HOME="$scratch/config" XDG_RUNTIME_DIR="$scratch/runtime"
export PATH="$prefix/bin:/usr/bin:/bin"
desktop_share="$scratch/desktop-share"
mkdir -p "$desktop_share"
[ -d /usr/share/mime ] && ln -s /usr/share/mime "$desktop_share/mime"
export XDG_DATA_DIRS="$prefix/share:$desktop_share"
mkdir -p "$HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"

# A session bus of the check's own that starts no service by itself: the
# only thumbnailing service on it is the tumblerd started below.
cat >"$scratch/bus.conf" <<EOF
<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:dir=$scratch</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
EOF
dbus-daemon --config-file="$scratch/bus.conf" --nofork --print-address=3 \
    3>"$scratch/bus.address" 2>"$scratch/bus.log" &
bus_pid=$!
for ((i = 0; i < 100; i++)); do
    [ -s "$scratch/bus.address" ] && break
    kill -0 "$bus_pid" 2>/dev/null || break
    sleep 0.1
done
DBUS_SESSION_BUS_ADDRESS=$(head -1 "$scratch/bus.address")
[ -n "$DBUS_SESSION_BUS_ADDRESS" ] || fail "the private bus did not start:"$'\n'"$(cat "$scratch/bus.log")"
export DBUS_SESSION_BUS_ADDRESS

service=org.freedesktop.thumbnails.Thumbnailer1
object=/org/freedesktop/thumbnails/Thumbnailer1
"$tumblerd" >"$scratch/tumblerd.log" 2>&1 &
tumbler_pid=$!
owned=no
for ((i = 0; i < 100; i++)); do
    if gdbus call --session --dest org.freedesktop.DBus --object-path /org/freedesktop/DBus \
        --method org.freedesktop.DBus.NameHasOwner "$service" 2>/dev/null | grep -q true; then
        owned=yes
        break
    fi
    kill -0 "$tumbler_pid" 2>/dev/null || break
    sleep 0.1
done
[ "$owned" = yes ] || fail "tumblerd did not take $service within 10 s:"$'\n'"$(cat "$scratch/tumblerd.log")"

# tumblerd sends its signals to the caller alone, and `gdbus call` is gone by
# then: a monitor of the bus sees them, one signal a line once joined.
dbus-monitor --session "type='signal',interface='$service'" >"$scratch/monitor.log" 2>&1 &
monitor_pid=$!
# It has become a monitor once the bus took its name back.
for ((i = 0; i < 100; i++)); do
    grep -q "member=NameLost" "$scratch/monitor.log" && break
    sleep 0.1
done
grep -q "member=NameLost" "$scratch/monitor.log" ||
    fail "dbus-monitor did not start:"$'\n'"$(cat "$scratch/monitor.log")"
signals() {
    awk '/^signal /{ if (line) print line; line = $0; next } { line = line " " $0 }
        END { if (line) print line }' "$scratch/monitor.log" | grep "interface=$service;"
}

# Queues comic $1 of type $2 in flavour $3 and waits (up to 30 s) for
# tumblerd to finish it. Prints the signals it sent about it; fails when it
# sends no Finished.
queue_and_wait() {
    local uri="file://${1// /%20}" type=$2 flavour=$3
    local reply handle
    reply=$(gdbus call --session --dest "$service" --object-path "$object" \
        --method "$service.Queue" "['$uri']" "['$type']" "$flavour" default 0 2>&1) ||
        fail "Queue was refused: $reply"
    handle=$(sed -nE 's/^\(uint32 ([0-9]+),\)$/\1/p' <<<"$reply")
    [ -n "$handle" ] || fail "Queue gave no handle: $reply"
    local finished="member=Finished +uint32 $handle\$"
    for ((i = 0; i < 300; i++)); do
        signals | grep -qE "$finished" && break
        sleep 0.1
    done
    signals | grep -E "member=[A-Za-z]+ +uint32 $handle( |\$)" | sed -E 's/^.*member=//'
    signals | grep -qE "$finished" ||
        fail "tumblerd did not finish $uri within 30 s:"$'\n'"$(cat "$scratch/tumblerd.log")"
}

comic="$scratch/cover test.cbz"
"$helper" comic "$comic" || fail "the test comic could not be made"

for case in "${client_cases[@]}"; do
    read -r type flavour longer <<<"$case"
    signals=$(queue_and_wait "$comic" "$type" "$flavour") || {
        echo "$signals"
        exit 1
    }
    grep -q "^Ready " <<<"$signals" ||
        fail "tumblerd sent no Ready for the $flavour thumbnail of a $type comic:"$'\n'"$signals"$'\n'"$(cat "$scratch/tumblerd.log")"
    cached=$(cached_path "$comic" "$flavour")
    [ -f "$cached" ] || fail "no $flavour thumbnail was cached at $cached"
    report=$("$helper" check "$cached" "$longer" "file://${comic// /%20}") ||
        fail "tumblerd's $flavour thumbnail of a $type comic is not the cover:"$'\n'"$report"
    echo "$report ($flavour, $type)"
done

# The same, with the installed thumbnailer failing: had another thumbnailer
# made the thumbnails, it would make this one too.
rm -f "$thumbnailer"
printf '#!/bin/sh\nexit 1\n' >"$thumbnailer"
chmod 755 "$thumbnailer"
control="$scratch/control.cbz"
cp "$comic" "$control"
signals=$(queue_and_wait "$control" application/vnd.comicbook+zip normal) || {
    echo "$signals"
    exit 1
}
[ ! -e "$(cached_path "$control" normal)" ] ||
    fail "with the installed thumbnailer failing, tumblerd still cached a thumbnail: another thumbnailer stands in for it:"$'\n'"$signals"
echo "ok: with the installed thumbnailer failing, tumblerd caches none; it said:"$'\n'"$signals"
echo "PASS: tumblerd shows the cover through the installed thumbnailer"
