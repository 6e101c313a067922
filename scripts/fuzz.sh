#!/usr/bin/env bash
# Builds the libFuzzer targets (fuzz/) with clang in build-fuzz/ and runs each
# for a bounded time (FUZZ_SECONDS, 60 by default) from its seed corpus in
# tests/data/fuzz/<target>/. A crash, a sanitizer or leak report, an input
# that runs longer than the timeout or a process that grows past the memory
# limit fails the run; the input that did it is left in build-fuzz/artifacts/.
# Skipped, saying so, where clang or libFuzzer is missing.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
seconds="${FUZZ_SECONDS:-60}"
build="$root/build-fuzz"

probe="$(mktemp -d)"
trap 'rm -rf "$probe"' EXIT
printf 'extern "C" int LLVMFuzzerTestOneInput(const unsigned char*, unsigned long) { return 0; }\n' \
    >"$probe/probe.cpp"
if ! command -v clang++ >/dev/null ||
    ! clang++ -fsanitize=fuzzer,address,undefined "$probe/probe.cpp" -o "$probe/probe" 2>/dev/null; then
    echo "Fuzzers skipped: clang++ with libFuzzer is missing (Debian: clang, libclang-rt-14-dev)."
    exit 0
fi

launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ "${launcher[@]}" \
    -DPANELVUE_FUZZ=ON -DPANELVUE_TESTS=OFF -DPANELVUE_BENCH=OFF >/dev/null
cmake --build "$build" --parallel "$(nproc)" --target fuzz_page_loader fuzz_page_names \
    fuzz_cover_thumbnail

# A page may take 768 MiB to decode; the limit leaves room for the
# sanitizer's own bookkeeping, and no single allocation may come near it.
mkdir -p "$build/artifacts"
for target in page_loader page_names cover_thumbnail; do
    corpus="$build/corpus/$target"
    mkdir -p "$corpus"
    echo "Fuzzing $target for $seconds s"
    QT_QPA_PLATFORM=offscreen "$build/fuzz_$target" -max_total_time="$seconds" -timeout=25 \
        -rss_limit_mb=2560 -artifact_prefix="$build/artifacts/$target-" -print_final_stats=1 \
        "$corpus" "$root/tests/data/fuzz/$target"
done
