#!/usr/bin/env bash
# Every manual page in docs/man: groff finds nothing to warn about, man
# renders it at 80 columns with no line wider, and it has the sections a
# reader of a program's page looks for, under the name it is installed as.
# Skips (77) only when groff or man is missing.
#   man_pages.sh <source root>
set -uo pipefail
# shellcheck source=../lib/scratch.sh
source "$(dirname "${BASH_SOURCE[0]}")/../lib/scratch.sh"

pages_folder="$1/docs/man"

need_tools groff man

sections=(NAME SYNOPSIS DESCRIPTION FILES ENVIRONMENT "EXIT STATUS" "SEE ALSO")

shopt -s nullglob
pages=("$pages_folder"/*.[1-8])
[ ${#pages[@]} -gt 0 ] || fail "no manual page in $pages_folder"
for page in "${pages[@]}"; do
    file=$(basename "$page")
    name=${file%.*}
    section=${file##*.}
    # Each page is checked whole; its faults are told together.
    failures_before=$failed_later

    warnings=$(LC_ALL=C.UTF-8 groff -ww -z -man "$page" 2>&1)
    [ -z "$warnings" ] || fail_later "$file: groff warns:"$'\n'"$warnings"

    rendered=$(LC_ALL=C.UTF-8 MANWIDTH=80 MAN_KEEP_FORMATTING= man -l "$page" 2>&1)
    [ -n "$rendered" ] || fail_later "$file: man renders nothing"
    wide=$(LC_ALL=C.UTF-8 grep -E '^.{81,}' <<<"$rendered")
    [ -z "$wide" ] || fail_later "$file: lines wider than 80 columns:"$'\n'"$wide"

    upper_name=$(tr '[:lower:]' '[:upper:]' <<<"$name")
    grep -qE "^\.TH $upper_name $section " "$page" || fail_later "$file: its .TH names no $upper_name($section)"
    for heading in "${sections[@]}"; do
        grep -qxF "$heading" <<<"$rendered" || fail_later "$file: no $heading section"
    done
    # The NAME line as apropos and whatis read it: the page's name, a dash, a summary.
    grep -A1 -xF NAME <<<"$rendered" | tail -1 | grep -qE "^ +$name - [a-z]" ||
        fail_later "$file: its NAME line is not \"$name - summary\""
    [ "$failed_later" -ne "$failures_before" ] || echo "ok: $file"
done

exit_if_failed_later
echo "PASS: ${#pages[@]} manual page(s) render cleanly"
