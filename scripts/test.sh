#!/usr/bin/env bash
# Builds everything and runs every test, then every test again under the
# address and undefined-behaviour sanitizers, then the tests of the work done
# on threads of its own under ThreadSanitizer, then the fuzzers for a minute
# each. Says how long each step took.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
started=$SECONDS
step_started=$SECONDS
step_done() {
    echo "== $1: $(((SECONDS - step_started) / 60)) min $(((SECONDS - step_started) % 60)) s"
    step_started=$SECONDS
}

bash "$root/scripts/build.sh"
step_done "build"
(cd "$root/build" && ctest --output-on-failure --parallel "$(nproc)" --timeout 300)
step_done "tests"
bash "$root/scripts/sanitize.sh"
step_done "sanitizer build and tests"
bash "$root/scripts/tsan.sh"
step_done "thread sanitizer build and tests"
bash "$root/scripts/fuzz.sh"
step_done "fuzzers"
echo "== all: $(((SECONDS - started) / 60)) min $(((SECONDS - started) % 60)) s"
