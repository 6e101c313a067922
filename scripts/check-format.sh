#!/usr/bin/env bash
# Fails, naming the files, when a C++ source of the repository differs from
# what clang-format makes of it with the repository's .clang-format.
set -euo pipefail
cd "$(dirname "$0")/.."
mapfile -t sources < <(git ls-files -- '*.cpp' '*.h')
if [ ${#sources[@]} -eq 0 ]; then
    echo "no C++ sources found: is this a git checkout?" >&2
    exit 1
fi
if ! report=$(clang-format --dry-run --Werror "${sources[@]}" 2>&1); then
    echo "Not formatted (run clang-format -i on them):"
    printf '%s\n' "$report" | grep -oE '^[^ :]+:[0-9]+:[0-9]+: (warning|error)' | cut -d: -f1 |
        sort -u | sed 's/^/  /'
    exit 1
fi
echo "all ${#sources[@]} sources formatted"
