#!/usr/bin/env bash
# Every manual page in docs/man: groff finds nothing to warn about, man
# renders it at 80 columns with no line wider, and it has the sections a
# reader of a program's page looks for, under the name it is installed as.
# Skips (77) only when groff or man is missing.
#   man_pages.sh <source root>
set -uo pipefail

pages_folder="$1/docs/man"

for tool in groff man; do
    if ! command -v "$tool" >/dev/null; then
        echo "SKIP: $tool is not installed (scripts/install-deps.sh installs it)"
        exit 77
    fi
done

failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

sections=(NAME SYNOPSIS DESCRIPTION FILES ENVIRONMENT "EXIT STATUS" "SEE ALSO")

shopt -s nullglob
pages=("$pages_folder"/*.[1-8])
[ ${#pages[@]} -gt 0 ] || fail "no manual page in $pages_folder"
for page in "${pages[@]}"; do
    file=$(basename "$page")
    name=${file%.*}
    section=${file##*.}
    failures_before=$failures

    warnings=$(LC_ALL=C.UTF-8 groff -ww -z -man "$page" 2>&1)
    [ -z "$warnings" ] || fail "$file: groff warns:"$'\n'"$warnings"

    rendered=$(LC_ALL=C.UTF-8 MANWIDTH=80 MAN_KEEP_FORMATTING= man -l "$page" 2>&1)
    [ -n "$rendered" ] || fail "$file: man renders nothing"
    wide=$(LC_ALL=C.UTF-8 grep -E '^.{81,}' <<<"$rendered")
    [ -z "$wide" ] || fail "$file: lines wider than 80 columns:"$'\n'"$wide"

    upper_name=$(tr '[:lower:]' '[:upper:]' <<<"$name")
    grep -qE "^\.TH $upper_name $section " "$page" || fail "$file: its .TH names no $upper_name($section)"
    for heading in "${sections[@]}"; do
        grep -qxF "$heading" <<<"$rendered" || fail "$file: no $heading section"
    done
    # The NAME line as apropos and whatis read it: the page's name, a dash, a summary.
    grep -A1 -xF NAME <<<"$rendered" | tail -1 | grep -qE "^ +$name - [a-z]" ||
        fail "$file: its NAME line is not \"$name - summary\""
    [ "$failures" -ne "$failures_before" ] || echo "ok: $file"
done

[ "$failures" -eq 0 ] || exit 1
echo "PASS: ${#pages[@]} manual page(s) render cleanly"
