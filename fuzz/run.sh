#!/usr/bin/env bash
# Builds the fuzz targets with clang (libFuzzer, ASan, UBSan) into build-fuzz/ and runs each for
# SECONDS (default 120): `reader` (the scene save reader, on a copy of the seed corpus), `saver`
# (records applied to a test scene by the scene state saver), `json` (the bounded JSON parse
# every reader uses) and `script` (automation scripts run against a small scene).
# `fuzz/run.sh 300 saver` runs one.
# Exit status 0: nothing found.
set -euo pipefail
seconds="${1:-120}"
which="${2:-all}"
root="$(cd "$(dirname "$0")/.." && pwd)"
out="$root/build-fuzz"
mkdir -p "$out" "$out/artifacts"

if [ "$which" = all ] || [ "$which" = reader ]; then
  srcs=(
    "$root/fuzz/level_reader_fuzz.cpp"
    "$root/game/persistence/LevelDataReader.cpp"
    "$root/game/persistence/LevelDataWriter.cpp"
    "$root/game/persistence/MyLevelData.cpp"
  )
  bin="$out/level_reader_fuzz"
  echo "fuzz: building $bin"
  clang++ -std=c++20 -O1 -g -fno-omit-frame-pointer -I"$root" \
    -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined \
    "${srcs[@]}" -o "$bin"

  # Work on a copy so the committed seeds stay as they are; new finds land in build-fuzz/.
  work="$out/corpus"
  mkdir -p "$work"
  cp -n "$root"/fuzz/corpus/* "$work"/ 2>/dev/null || true

  echo "fuzz: running $bin for ${seconds}s"
  "$bin" "$work" -dict="$root/fuzz/nrbf.dict" -max_total_time="$seconds" -max_len=65536 -timeout=10 \
    -malloc_limit_mb=256 -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix="$out/artifacts/"
fi

if [ "$which" = all ] || [ "$which" = saver ]; then
  # The whole runtime and game, built by CMake with clang and the fuzzer's instrumentation.
  export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$root}" CCACHE_NOHASHDIR=1
  cmake -S "$root" -B "$out/cmake" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
    -DCMAKE_C_COMPILER=clang -DZENTAVO_FUZZ=ON -DZENTAVO_BENCH=OFF >/dev/null
  echo "fuzz: building saver_apply_fuzz"
  cmake --build "$out/cmake" -j "${JOBS:-4}" --target saver_apply_fuzz
  bin="$out/cmake/saver_apply_fuzz"
  mkdir -p "$out/saver-corpus"
  echo "fuzz: running $bin for ${seconds}s"
  SDL_AUDIODRIVER=dummy "$bin" "$out/saver-corpus" -max_total_time="$seconds" -max_len=4096 -timeout=10 \
    -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix="$out/artifacts/saver-"
fi

if [ "$which" = all ] || [ "$which" = json ]; then
  srcs=(
    "$root/fuzz/json_file_fuzz.cpp"
    "$root/engine/core/JsonRead.cpp"
    "$root/engine/core/FileRead.cpp"
    "$root/engine/core/Assets.cpp"
  )
  bin="$out/json_file_fuzz"
  echo "fuzz: building $bin"
  clang++ -std=c++20 -O1 -g -fno-omit-frame-pointer -I"$root" \
    -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined \
    "${srcs[@]}" -o "$bin"
  work="$out/json-corpus"
  mkdir -p "$work"
  cp -n "$root"/tests/fixtures/scenefiles/scenes/*.json "$work"/ 2>/dev/null || true
  echo "fuzz: running $bin for ${seconds}s"
  "$bin" "$work" -max_total_time="$seconds" -max_len=65536 -timeout=10 -rss_limit_mb=2048 \
    -print_final_stats=1 -artifact_prefix="$out/artifacts/json-"
fi

if [ "$which" = all ] || [ "$which" = script ]; then
  export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$root}" CCACHE_NOHASHDIR=1
  cmake -S "$root" -B "$out/cmake" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
    -DCMAKE_C_COMPILER=clang -DZENTAVO_FUZZ=ON -DZENTAVO_BENCH=OFF >/dev/null
  echo "fuzz: building script_run_fuzz"
  cmake --build "$out/cmake" -j "${JOBS:-4}" --target script_run_fuzz
  bin="$out/cmake/script_run_fuzz"
  work="$out/script-corpus"
  mkdir -p "$work"
  cp -n "$root"/fuzz/script-corpus/* "$work"/ 2>/dev/null || true
  echo "fuzz: running $bin for ${seconds}s"
  SDL_AUDIODRIVER=dummy "$bin" "$work" -dict="$root/fuzz/script.dict" -max_total_time="$seconds" \
    -max_len=4096 -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix="$out/artifacts/script-"
fi
