#!/usr/bin/env bash
# Installs what is needed, builds the benchmark in a Release build (./build-release) and runs
# it headless. Arguments go to the benchmark, for instance a quick run:
#   scripts/bench.sh --tables 2000 --procedures 200
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build build-release --target tavu_bench -j"$(nproc)"
export LC_ALL=C.UTF-8
export QT_QPA_PLATFORM=offscreen
exec build-release/bench/tavu_bench "$@"
