#!/usr/bin/env bash
# test.sh: builds everything and runs every test. With --sanitize, builds and tests under
# AddressSanitizer and UndefinedBehaviorSanitizer in build-asan instead; with --clang, builds
# and tests with clang in build-clang; with --fuzz, builds the fuzz targets with clang in
# build-fuzz and runs each for QZ_FUZZ_SECONDS (10) side by side (fuzz/run.sh).
set -euo pipefail
cd "$(dirname "$0")"
. scripts/deps.sh
qz_need_packages "${QZ_BUILD_PACKAGES[@]}" "${QZ_TEST_PACKAGES[@]}"
BUILD=build
FLAGS=("${QZ_BUILD_FLAGS[@]}")
if [ "${1:-}" = "--sanitize" ]; then
  BUILD=build-asan
  FLAGS=(-DCMAKE_BUILD_TYPE=Debug -DQZ_SANITIZE=ON -DQZ_BENCH=OFF -DQZ_WERROR=ON)
  export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
  export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
elif [ "${1:-}" = "--fuzz" ]; then
  qz_need_packages "${QZ_FUZZ_PACKAGES[@]}"
  cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQZ_FUZZ=ON -DQZ_SDL=OFF -DQZ_WERROR=ON \
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ >/dev/null
  cmake --build build-fuzz -j"$(nproc)"
  exec bash fuzz/run.sh "${QZ_FUZZ_SECONDS:-10}"
elif [ "${1:-}" = "--clang" ]; then
  qz_need_packages clang
  BUILD=build-clang
  FLAGS=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DQZ_WERROR=ON -DQZ_BENCH=OFF
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++)
fi
cmake -S . -B "$BUILD" "${FLAGS[@]}" >/dev/null
cmake --build "$BUILD" -j"$(nproc)"
cd "$BUILD"
ctest --output-on-failure -j"$(nproc)" > ctest.log 2>&1 || { grep -v "^ *[0-9]*/[0-9]* Test .*Passed" ctest.log | tail -n 150; exit 1; }
tail -n 5 ctest.log
