#!/usr/bin/env bash
# Builds the tests of the work done on threads of its own (tests/ahead: pages
# made ready on a worker thread, alone and under the display engine) with
# ThreadSanitizer in build-tsan/, and runs them. Only those: everything else
# runs on the interface thread, and the sanitizer build of everything is
# already the longest step of the test command. A report fails the run.
# Arguments go to the test program (such as --gtest_filter=PagesAhead*).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$root/build-tsan"

bash "$root/scripts/configure-sanitized.sh" "$build" -DPANELVUE_THREAD_SANITIZE=ON
cmake --build "$build" --parallel "$(nproc)" --target ahead_tests

# As ctest runs them (tests/CMakeLists.txt): the test program's main()
# makes the run's scratch home itself.
QT_QPA_PLATFORM=offscreen \
    TSAN_OPTIONS="halt_on_error=1:exitcode=66${TSAN_OPTIONS:+:$TSAN_OPTIONS}" \
    "$build/ahead_tests" "$@"
