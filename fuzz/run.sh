#!/usr/bin/env bash
# Builds every fuzz target (fuzz/*_fuzz.cpp) with clang, libFuzzer, ASan and UBSan through CMake
# into build-fuzz/cmake/ and runs each for SECONDS (default 120): `reader` (the scene save reader,
# on a copy of the seed corpus), `saver` (records applied to a test scene by the scene state
# saver), `json` (the bounded JSON parse every reader uses) and `script` (automation scripts run
# against a small scene). `fuzz/run.sh 300 saver` runs one.
# Every chosen target runs even when an earlier one finds something. Exit status 0: nothing found.
set -euo pipefail
seconds="${1:-120}"
which="${2:-all}"
root="$(cd "$(dirname "$0")/.." && pwd)"
out="$root/build-fuzz"
mkdir -p "$out" "$out/artifacts"

case "$which" in
  all | reader | saver | json | script) ;;
  *) echo "fuzz: no target \"$which\" (reader, saver, json, script or all)" >&2; exit 2 ;;
esac

export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$root}" CCACHE_NOHASHDIR=1
cmake -S "$root" -B "$out/cmake" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_C_COMPILER=clang -DZENTAVO_FUZZ=ON -DZENTAVO_BENCH=OFF >/dev/null
echo "fuzz: building the fuzz targets"
cmake --build "$out/cmake" -j "${JOBS:-4}" --target zen_fuzzers >"$out/build.log" 2>&1 ||
  { tail -30 "$out/build.log"; echo "fuzz: the build failed (log: $out/build.log)" >&2; exit 1; }

found=()
# run NAME BINARY CORPUS [libFuzzer options...]: a copy of the seeds, so the committed ones stay.
run() {
  local name="$1" bin="$out/cmake/$2" work="$out/$3"
  shift 3
  echo "fuzz: running $name ($bin) for ${seconds}s"
  if ! SDL_AUDIODRIVER=dummy "$bin" "$work" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
      -print_final_stats=1 -artifact_prefix="$out/artifacts/$name-" "$@"; then
    found+=("$name")
  fi
}
seed() {  # seed CORPUS FILES...
  local work="$out/$1"
  shift
  mkdir -p "$work"
  cp -n "$@" "$work"/ 2>/dev/null || true
}

if [ "$which" = all ] || [ "$which" = reader ]; then
  seed corpus "$root"/fuzz/corpus/*
  run reader level_reader_fuzz corpus -dict="$root/fuzz/nrbf.dict" -max_len=65536 -malloc_limit_mb=256
fi
if [ "$which" = all ] || [ "$which" = saver ]; then
  mkdir -p "$out/saver-corpus"
  run saver saver_apply_fuzz saver-corpus -max_len=4096
fi
if [ "$which" = all ] || [ "$which" = json ]; then
  seed json-corpus "$root"/tests/fixtures/scenefiles/scenes/*.json
  run json json_file_fuzz json-corpus -max_len=65536
fi
if [ "$which" = all ] || [ "$which" = script ]; then
  seed script-corpus "$root"/fuzz/script-corpus/*
  run script script_run_fuzz script-corpus -dict="$root/fuzz/script.dict" -max_len=4096
fi

if [ "${#found[@]}" -gt 0 ]; then
  echo "fuzz: findings in ${found[*]} (in $out/artifacts/)" >&2
  exit 1
fi
echo "fuzz: nothing found"
