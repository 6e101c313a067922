#!/usr/bin/env bash
# Fails, naming the files, when a C++ source of the repository differs from
# what clang-format makes of it with the repository's .clang-format.
set -euo pipefail
cd "$(dirname "$0")/.."
# The sources are found in the tree itself, so that a release tarball (no
# .git) is checked as a checkout is. Hidden folders and build folders (those
# holding a CMakeCache.txt, wherever they were made) are passed over.
mapfile -t sources < <(find . \( -name '.?*' -o -type d -exec test -e '{}/CMakeCache.txt' \; \) -prune \
    -o -type f \( -name '*.cpp' -o -name '*.h' \) -print | sed 's|^\./||' | LC_ALL=C sort)
if [ ${#sources[@]} -eq 0 ]; then
    echo "no C++ sources found under $(pwd)" >&2
    exit 1
fi
if ! report=$(clang-format --dry-run --Werror "${sources[@]}" 2>&1); then
    echo "Not formatted (run clang-format -i on them):"
    printf '%s\n' "$report" | grep -oE '^[^ :]+:[0-9]+:[0-9]+: (warning|error)' | cut -d: -f1 |
        sort -u | sed 's/^/  /'
    exit 1
fi
echo "all ${#sources[@]} sources formatted"
