#!/usr/bin/env bash
# Builds everything and runs every test: unit tests and play-throughs in the release build,
# then the unit tests again under the address and undefined-behaviour sanitizers.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
jobs=$(nproc)

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release > /dev/null
cmake --build build -j "$jobs"
ctest --test-dir build --output-on-failure -j "$jobs"

# The sanitizer build compiles its sources sixteen to a unit: the headers they share, and the
# inline code in them, are compiled once per unit instead of once per file, which takes well over
# half off this pass's compile time (sixteen beat eight, twelve and twenty-four). The release build
# above stays one file to a unit, so it still catches a file that does not include what it uses;
# this one fails when two files of a library give file-local helpers the same name.
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG=-g1 -DRAMPCITY_SANITIZE=ON -DRAMPCITY_BENCH=OFF \
  -DCMAKE_UNITY_BUILD=ON -DCMAKE_UNITY_BUILD_BATCH_SIZE=16 > /dev/null
cmake --build build-asan -j "$jobs" --target unit_tests
# The GL driver unloads with leaks of its own that the leak checker cannot tell from ours
# (their frames are gone by then), so the GL tests run with leak checks off. The career sweeps,
# which drive every level to its finish, ran in the release pass above: under the sanitizers
# they would take longer than all the other tests together, on code those tests already cover;
# so would the missions' driving bot, which drives all thirty courses in the release pass.
# System libraries' own leaks (listed, with the reason for each, in the suppression file) do not
# count: a run from a desktop shell reaches the session bus where a CI run does not.
LSAN_OPTIONS="suppressions=$(pwd)/scripts/lsan-suppressions.txt:print_suppressions=0" \
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir build-asan --output-on-failure -j "$jobs" -L unit -E 'RenderGl|CareerCourses|MissionDrive'
ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir build-asan --output-on-failure -j "$jobs" -L unit -R 'RenderGl'

# The fuzzers, a few seconds each from seeds made of the game's own content and messages: only
# they and what they link are built (with clang, which has libFuzzer), sixteen sources to a unit.
cmake -S . -B build-fuzz -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-g1 -O1" \
  -DRAMPCITY_FUZZ=ON -DRAMPCITY_BENCH=OFF -DCMAKE_UNITY_BUILD=ON -DCMAKE_UNITY_BUILD_BATCH_SIZE=16 > /dev/null
cmake --build build-fuzz -j "$jobs" --target fuzzers
ctest --test-dir build-fuzz --output-on-failure -L fuzz
