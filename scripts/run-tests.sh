#!/usr/bin/env bash
# Builds and runs the whole test suite twice: a Release build, then a build with
# AddressSanitizer and UndefinedBehaviorSanitizer in its own folder.
set -euo pipefail
cd "$(dirname "$0")/.."
launcher=()
if command -v ccache > /dev/null; then
    launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
fi

cmake -S . -B build-tests -DCMAKE_BUILD_TYPE=Release "${launcher[@]}"
cmake --build build-tests --parallel 8
(cd build-tests && ctest --output-on-failure --timeout 300 -j 8)

cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTARROWIND_SANITIZE=ON "${launcher[@]}"
cmake --build build-sanitize --parallel 8
(cd build-sanitize && ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=print_stacktrace=1 ctest --output-on-failure --timeout 600 -j 8)
