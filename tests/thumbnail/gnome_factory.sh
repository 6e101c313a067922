#!/usr/bin/env bash
# The cover thumbnailer as GNOME's file managers run it: libgnome-desktop's
# thumbnail factory finds the thumbnailer that its data folders register for
# a type and runs it inside a bubblewrap sandbox that shows it /usr and
# little else. In a mount namespace of the check's own, the reader is
# installed under /usr/local, as `cmake --install` with its default prefix
# puts it, and the data folders are the usual /usr/local/share:/usr/share,
# where Evince's thumbnailer claims comics too. The factory must make the
# comic's cover, for both comic types, in both its sizes; then, with the
# installed thumbnailer swapped for a program that fails, it must make
# nothing: the thumbnails were the reader's, not another program's. Skips
# (77) when the client was not built, or no namespace or sandbox can be made.
#   gnome_factory.sh <build folder> <cover helper> [<factory client>]
set -uo pipefail
here=$(dirname "${BASH_SOURCE[0]}")
# shellcheck source=../lib/scratch.sh
source "$here/../lib/scratch.sh"
# shellcheck source=client_cases.sh
source "$here/client_cases.sh"

if [ "${1:-}" = --in-namespace ]; then
    inside=yes
    shift
else
    inside=no
fi
build=$(cd "$1" && pwd)
helper=$2
client=${3:-}
script=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/$(basename "${BASH_SOURCE[0]}")

if [ "$inside" = no ]; then
    [ -n "$client" ] ||
        skip "the factory client was not built: libgnome-desktop-3-dev was missing when the build was configured (scripts/install-deps.sh installs it)"
    need_tools bwrap unshare mount
    # Root makes the namespace itself; anyone else in a user namespace of
    # their own, where they are root too.
    namespace=(unshare --mount --propagation private)
    [ "$(id -u)" -eq 0 ] || namespace=(unshare --user --map-root-user --mount --propagation private)
    if ! report=$("${namespace[@]}" true 2>&1); then
        skip "no mount namespace can be made here to install under /usr/local: $report"
    fi
    make_scratch
    # The comic's URI below escapes the blank in its name and nothing else.
    [[ $scratch =~ ^[A-Za-z0-9/._-]+$ ]] || fail "the temporary folder $scratch needs escaping in a URI"
    "${namespace[@]}" bash "$script" --in-namespace "$build" "$helper" "$client" "$scratch"
    exit $?
fi

# --- inside the namespace: what is mounted here is gone when it ends. The
# scratch folder is the one outside, which removes it.
scratch=$4
if ! report=$(mount -t tmpfs -o mode=755 panelvue-test /usr/local 2>&1); then
    skip "no empty /usr/local can be mounted in the namespace: $report"
fi
install_build "$build" /usr/local
# A sandbox with every namespace the factory's has.
if ! report=$(bwrap --ro-bind / / --proc /proc --dev /dev --unshare-all --die-with-parent true 2>&1); then
    skip "bubblewrap cannot make a sandbox here, so the factory cannot run a thumbnailer: $report"
fi
thumbnailer=/usr/local/bin/panelvue-thumbnailer
[ -f /usr/local/share/thumbnailers/panelvue.thumbnailer ] ||
    fail "cmake --install put no share/thumbnailers/panelvue.thumbnailer"
[ -x "$thumbnailer" ] || fail "cmake --install put no executable bin/panelvue-thumbnailer"

use_scratch_home
export XDG_DATA_DIRS=/usr/local/share:/usr/share PATH=/usr/local/bin:/usr/bin:/bin
# The factory's settings (no thumbnailer disabled) as shipped, not the user's.
export GSETTINGS_BACKEND=memory

# The factory's debug messages name the command it launches a thumbnailer with.
export G_MESSAGES_DEBUG=GnomeDesktop
# A sanitizer build of the thumbnailer runs inside the factory's sandbox,
# whose seccomp filter stops LeakSanitizer from inspecting the threads and
# which cannot reach the run's reports folder. There a sanitizer error goes
# to standard error and ends the run with failure, which fails this check;
# leaks are left to the checks that run the thumbnailer unsandboxed.
if [ -n "${ASAN_OPTIONS:-}${UBSAN_OPTIONS:-}" ]; then
    export ASAN_OPTIONS="detect_leaks=0:log_path=stderr"
    export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1:log_path=stderr"
fi
factory_log="$scratch/factory.log"

# Asks the factory for the thumbnail of comic $1, of type $2, in size $3
# (normal or large); prints the client's output and returns its status. What
# the factory says goes to $factory_log.
factory_thumbnail() {
    local comic=$1 type=$2 flavour=$3
    rm -rf "$XDG_CACHE_HOME"
    "$client" "file://${comic// /%20}" "$type" "$flavour" 2>"$factory_log"
}

# Whether the factory launched the thumbnailer inside bubblewrap.
launched_in_sandbox() {
    grep -q 'About to launch script: bwrap .*[ /]panelvue-thumbnailer ' "$factory_log" ||
        fail "the factory did not run panelvue-thumbnailer in bubblewrap:"$'\n'"$(cat "$factory_log")"
}

comic="$scratch/cover test.cbz"
"$helper" comic "$comic" || fail "the test comic could not be made"

for case in "${client_cases[@]}"; do
    read -r type flavour longer <<<"$case"
    output=$(factory_thumbnail "$comic" "$type" "$flavour") ||
        fail "the factory made no $flavour thumbnail of a $type comic:"$'\n'"$(cat "$factory_log")"
    launched_in_sandbox
    cached=$(cached_path "$comic" "$flavour")
    [ "${output%% *}" = "$cached" ] || fail "the factory cached the thumbnail at ${output%% *}, not $cached"
    report=$("$helper" check "$cached" "$longer" "file://${comic// /%20}") ||
        fail "the factory's $flavour thumbnail of a $type comic is not the cover:"$'\n'"$report"
    echo "$report ($flavour, $type)"
done

# The same, with the installed thumbnailer failing: had another thumbnailer
# (Evince's) made the thumbnails, it would make this one too.
rm -f "$thumbnailer"
printf '#!/bin/sh\nexit 1\n' >"$thumbnailer"
chmod 755 "$thumbnailer"
control="$scratch/control.cbz"
cp "$comic" "$control"
if output=$(factory_thumbnail "$control" application/vnd.comicbook+zip normal); then
    fail "with the installed thumbnailer failing, the factory still made a thumbnail: another thumbnailer stands in for it:"$'\n'"$output"$'\n'"$(cat "$factory_log")"
fi
launched_in_sandbox
[ ! -e "$(cached_path "$control" normal)" ] ||
    fail "with the installed thumbnailer failing, a thumbnail was still cached"
echo "ok: with the installed thumbnailer failing, the factory makes none ($(tail -1 "$factory_log"))"
echo "PASS: GNOME's thumbnail factory shows the cover through the installed thumbnailer, in its sandbox"
