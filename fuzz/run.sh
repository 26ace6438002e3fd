#!/usr/bin/env bash
# Builds the scene save reader's fuzz target with clang (libFuzzer, ASan, UBSan) into build-fuzz/
# and runs it for SECONDS (default 120) on a copy of the seed corpus. Exit status 0: nothing found.
set -euo pipefail
seconds="${1:-120}"
root="$(cd "$(dirname "$0")/.." && pwd)"
out="$root/build-fuzz"
mkdir -p "$out"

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
mkdir -p "$work" "$out/artifacts"
cp -n "$root"/fuzz/corpus/* "$work"/ 2>/dev/null || true

echo "fuzz: running for ${seconds}s"
"$bin" "$work" -dict="$root/fuzz/nrbf.dict" -max_total_time="$seconds" -max_len=65536 -timeout=10 \
  -malloc_limit_mb=256 -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix="$out/artifacts/"
