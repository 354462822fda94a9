#!/usr/bin/env bash
# Builds the libFuzzer targets with clang into build-fuzz/ (or $KQ_FUZZ_BUILD_DIR) and runs the codec
# fuzzer for the given number of seconds (default 300), starting from fuzz/corpus. New inputs go to the
# build folder's corpus; a crash is saved there as crash-<hash>.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
"$root/scripts/install-deps.sh" --fuzz
build=${KQ_FUZZ_BUILD_DIR:-$root/build-fuzz}
seconds=${1:-300}
CC=clang CXX=clang++ cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DKQ_BUILD_FUZZERS=ON -DKQ_BUILD_GUI=OFF -DBUILD_TESTING=OFF -DKQ_BUILD_BENCHMARKS=OFF >/dev/null
cmake --build "$build" --target fuzz_CodecFuzzer --parallel "$(nproc)"
mkdir -p "$build/corpus"
# Inputs may grow past the 1 MiB that the reader takes of a settings file, so that its refusal is reached.
"$build/fuzz/fuzz_CodecFuzzer" "$build/corpus" "$root/fuzz/corpus" -dict="$root/fuzz/hex.dict" \
    -max_len=$((1024 * 1024 + 4096)) -max_total_time="$seconds" -artifact_prefix="$build/" -print_final_stats=1
