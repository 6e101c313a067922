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
here=$(dirname "${BASH_SOURCE[0]}")
# shellcheck source=../lib/scratch.sh
source "$here/../lib/scratch.sh"
# shellcheck source=client_cases.sh
source "$here/client_cases.sh"

build=$(cd "$1" && pwd)
helper=$2

tumblerd=""
for candidate in /usr/lib/*/tumbler-1/tumblerd /usr/lib/tumbler-1/tumblerd /usr/libexec/tumblerd; do
    [ -x "$candidate" ] && tumblerd=$candidate && break
done
[ -n "$tumblerd" ] || skip "tumblerd is not installed (scripts/install-deps.sh installs tumbler)"
need_tools dbus-daemon dbus-monitor gdbus md5sum

make_scratch
# The comic's URI below escapes the blank in its name and nothing else.
[[ $scratch =~ ^[A-Za-z0-9/._-]+$ ]] || fail "the temporary folder $scratch needs escaping in a URI"
bus_pid="" tumbler_pid="" monitor_pid=""
stop_all() { stop_processes "$monitor_pid" "$tumbler_pid" "$bus_pid"; }
at_exit stop_all

prefix="$scratch/prefix"
install_build "$build" "$prefix"
thumbnailer="$prefix/bin/panelvue-thumbnailer"
[ -f "$prefix/share/thumbnailers/panelvue.thumbnailer" ] ||
    fail "cmake --install put no share/thumbnailers/panelvue.thumbnailer"
[ -x "$thumbnailer" ] || fail "cmake --install put no executable bin/panelvue-thumbnailer"

use_scratch_home
export PATH="$prefix/bin:/usr/bin:/bin"
desktop_share="$scratch/desktop-share"
mkdir -p "$desktop_share"
[ -d /usr/share/mime ] && ln -s /usr/share/mime "$desktop_share/mime"
export XDG_DATA_DIRS="$prefix/share:$desktop_share"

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
# Forked, the bus returns once it listens, its address and pid written.
dbus-daemon --config-file="$scratch/bus.conf" --fork --print-address=3 --print-pid=4 \
    3>"$scratch/bus.address" 4>"$scratch/bus.pid" 2>"$scratch/bus.log" ||
    fail "the private bus did not start:"$'\n'"$(cat "$scratch/bus.log")"
bus_pid=$(head -1 "$scratch/bus.pid")
DBUS_SESSION_BUS_ADDRESS=$(head -1 "$scratch/bus.address")
[ -n "$DBUS_SESSION_BUS_ADDRESS" ] || fail "the private bus named no address:"$'\n'"$(cat "$scratch/bus.log")"
export DBUS_SESSION_BUS_ADDRESS

# tumblerd loads its plugins before it takes its name, at the lowest
# priority (nice 19): 4 s on an idle machine, 40 s beside two busy loops,
# which take nearly all the processor from it. The wait ends when the bus
# says the name has an owner, or when tumblerd ends; its limit is a last
# resort, ten times the busy machine's.
service=org.freedesktop.thumbnails.Thumbnailer1
object=/org/freedesktop/thumbnails/Thumbnailer1
name_limit=450
"$tumblerd" >"$scratch/tumblerd.log" 2>&1 &
tumbler_pid=$!
gdbus wait --session --timeout "$name_limit" "$service" >"$scratch/name-wait.log" 2>&1 &
name_waiter=$!
wait -n -p ended "$name_waiter" "$tumbler_pid"
name_status=$?
if [ "$ended" = "$tumbler_pid" ]; then
    tumbler_pid=""
    kill "$name_waiter" 2>/dev/null
    fail "tumblerd ended (status $name_status) before it took $service:"$'\n'"$(cat "$scratch/tumblerd.log")"
fi
[ "$name_status" -eq 0 ] ||
    fail "gave up waiting $name_limit s for tumblerd to take $service:"$'\n'"$(cat "$scratch/name-wait.log" "$scratch/tumblerd.log")"

# tumblerd sends its signals to the caller alone, and `gdbus call` is gone by
# then: a monitor of the bus sees them, one signal a line once joined.
dbus-monitor --session "type='signal',interface='$service'" >"$scratch/monitor.log" 2>&1 &
monitor_pid=$!
# It has become a monitor once the bus took its name back.
is_monitor() { grep -q "member=NameLost" "$scratch/monitor.log"; }
wait_for --while "$monitor_pid" 60 "dbus-monitor to become a monitor" is_monitor ||
    fail "dbus-monitor did not start:"$'\n'"$(cat "$scratch/monitor.log")"
signals() {
    awk '/^signal /{ if (line) print line; line = $0; next } { line = line " " $0 }
        END { if (line) print line }' "$scratch/monitor.log" | grep "interface=$service;"
}

# Queues comic $1 of type $2 in flavour $3 and waits for tumblerd to finish
# it. Prints the signals it sent about it; fails when it sends no Finished.
queue_and_wait() {
    local uri="file://${1// /%20}" type=$2 flavour=$3
    local reply handle
    reply=$(gdbus call --session --dest "$service" --object-path "$object" \
        --method "$service.Queue" "['$uri']" "['$type']" "$flavour" default 0 2>&1) ||
        fail "Queue was refused: $reply"
    handle=$(sed -nE 's/^\(uint32 ([0-9]+),\)$/\1/p' <<<"$reply")
    [ -n "$handle" ] || fail "Queue gave no handle: $reply"
    finished() { signals | grep -qE "member=Finished +uint32 $handle\$"; }
    local waited
    waited=$(wait_for --while "$tumbler_pid" 120 "tumblerd to finish $uri" finished)
    signals | grep -E "member=[A-Za-z]+ +uint32 $handle( |\$)" | sed -E 's/^.*member=//'
    finished || fail "$waited:"$'\n'"$(cat "$scratch/tumblerd.log")"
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
