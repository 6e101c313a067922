#!/usr/bin/env bash
# Configures the build folder $1 for a sanitizer run, with the CMake options
# that follow (the sanitizer's own: -DPANELVUE_SANITIZE=ON, say): no
# benchmarks; -O1, where the checked code runs several times faster than
# unoptimised code and builds far quicker than optimised code; -g1, line
# tables, all a report's stack needs, a quarter less build time than full
# debug data. In CI (CI set) a warning in the program's own code fails the
# build.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$1"
shift
werror=OFF
[ -n "${CI:-}" ] && werror=ON
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-g1 -O1" \
    -DPANELVUE_BENCH=OFF -DPANELVUE_WERROR="$werror" "$@" >/dev/null
