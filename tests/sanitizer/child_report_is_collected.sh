#!/usr/bin/env bash
# The sanitizer run's report collection finds the report of a child that
# leaks after dropping root (when run as root): a child's report that never
# reaches the collection would let its faults pass.
# Usage: child_report_is_collected.sh LEAKING_CHILD SOURCE_ROOT
set -uo pipefail
leaking_child=$1
root=$2
# shellcheck source=../lib/scratch.sh
source "$root/tests/lib/scratch.sh"

make_scratch
reports=$scratch
# The run's report folder, made as the sanitizer run makes its own.
ASAN_OPTIONS="log_path=$reports/asan" UBSAN_OPTIONS="log_path=$reports/ubsan" "$leaking_child"

found=$(bash "$root/scripts/sanitizer-reports.sh" "$reports")
status=$?
printf '%s\n' "$found"
[ "$status" -eq 1 ] && grep -q "ERROR: LeakSanitizer: detected memory leaks" <<<"$found" ||
    fail "the collection did not find the leaking child's report"
echo "the leaking child's report was collected"
