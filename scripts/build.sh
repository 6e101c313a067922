#!/usr/bin/env bash
# Configures and builds everything (program, tests, benchmarks) in build/.
# Extra arguments name the targets to build (all when none).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
# In CI (CI set) a warning in the program's own code fails the build.
werror=OFF
[ -n "${CI:-}" ] && werror=ON
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPANELVUE_WERROR="$werror" >/dev/null
cmake --build build --parallel "$(nproc)" ${1:+--target "$@"}
