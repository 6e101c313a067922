#!/usr/bin/env bash
# The reader's AppStream description: appstreamcli finds no error or warning
# in it, neither as a file nor as installed beside the desktop entry, and it
# agrees with what is installed: its file is named after its id, its
# launchable is the installed entry, it provides the media types the entry
# handles, and its newest release is the project's version. Skips (77) only
# when appstreamcli is missing.
#   appstream.sh <build folder> <source root> <version>
set -uo pipefail

build=$(cd "$1" && pwd)
source_root=$(cd "$2" && pwd)
version=$3
# shellcheck source=../lib/scratch.sh
source "$source_root/tests/lib/scratch.sh"

need_tools appstreamcli
# appstreamcli keeps its caches in the scratch home, not the user's.
use_scratch_home

# Runs appstreamcli; any failure, error or warning fails the check (infos
# and pedantic hints are fine). Each fault is told, and the check goes on
# to the next.
validate() {
    local what=$1
    shift
    local report status
    report=$(appstreamcli "$@" 2>&1)
    status=$?
    if [ "$status" -ne 0 ] || grep -qE '^ *[EW]: ' <<<"$report"; then
        fail_later "appstreamcli ${*:1:1} finds fault with $what (status $status):"$'\n'"$report"
    else
        echo "ok: appstreamcli ${*:1:1} passes $what"
    fi
}

# The texts of the elements named $1 in file $2, one a line.
elements() {
    grep -o "<$1\b[^>]*>[^<]*</$1>" "$2" | sed -E 's/<[^>]*>//g'
}

prefix="$scratch/prefix"
install_build "$build" "$prefix"

shopt -s nullglob
installed=("$prefix"/share/metainfo/*.metainfo.xml)
[ ${#installed[@]} -eq 1 ] || fail "share/metainfo holds ${#installed[@]} metainfo files, not one"
metainfo=${installed[0]}
source_file="$source_root/src/res/desktop/$(basename "$metainfo")"
cmp -s "$metainfo" "$source_file" || fail_later "the installed $(basename "$metainfo") is not $source_file"

validate "the metainfo file" validate --no-net --pedantic "$metainfo"
validate "the installed tree" validate-tree --no-net --pedantic "$prefix"

id=$(elements id "$metainfo" | head -1)
[ "$(basename "$metainfo")" = "$id.metainfo.xml" ] ||
    fail_later "the metainfo file $(basename "$metainfo") is not named after its id $id"

launchable=$(elements launchable "$metainfo")
entry="$prefix/share/applications/$launchable"
[ -n "$launchable" ] && [ -f "$entry" ] ||
    fail_later "the launchable '$launchable' is no installed desktop entry"

# The entry's MimeType list and the provided media types, as sorted lines.
entry_types=$(sed -n 's/^MimeType=//p' "$entry" 2>/dev/null | tr ';' '\n' | sed '/^$/d' | LC_ALL=C sort)
provided_types=$(elements mediatype "$metainfo" | LC_ALL=C sort)
[ -n "$entry_types" ] && [ "$entry_types" = "$provided_types" ] ||
    fail_later "the provided media types differ from the entry's MimeType:"$'\n'"$(diff <(echo "$entry_types") <(echo "$provided_types"))"

newest=$(grep -o '<release [^>]*version="[^"]*"' "$metainfo" | head -1 | sed -E 's/.*version="([^"]*)"/\1/')
[ "$newest" = "$version" ] || fail_later "the newest release is '$newest', not the project's $version"

exit_if_failed_later
echo "PASS: the AppStream description is valid and matches the installed reader"
