#!/usr/bin/env bash
# Builds the program and its tests with AddressSanitizer and
# UndefinedBehaviorSanitizer in build-asan/ (no benchmarks) and runs every
# test there, the end-to-end checks included. Any sanitizer report fails the
# run, also one from a child process whose test would not notice it: reports
# are written to build-asan/sanitizer-reports/ and printed at the end.
# Arguments go to ctest (such as -R SmallDisk to run some tests only).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$root/build-asan"

bash "$root/scripts/configure-sanitized.sh" "$build" -DPANELVUE_SANITIZE=ON
cmake --build "$build" --parallel "$(nproc)"

reports="$build/sanitizer-reports"
rm -rf "$reports"
mkdir -p "$reports"
status=0
(
    cd "$build"
    export ASAN_OPTIONS="log_path=$reports/asan${ASAN_OPTIONS:+:$ASAN_OPTIONS}"
    export UBSAN_OPTIONS="log_path=$reports/ubsan:print_stacktrace=1${UBSAN_OPTIONS:+:$UBSAN_OPTIONS}"
    ctest --output-on-failure --parallel "$(nproc)" --timeout 600 "$@"
) || status=$?

bash "$root/scripts/sanitizer-reports.sh" "$reports" || status=1
exit "$status"
