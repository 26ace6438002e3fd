// Writing and reading a scene record of 10,000 saved objects and 10,000 hierarchy entries (goal:
// each under 5 ms), next to a plain copy of the same number of bytes.
#include <benchmark/benchmark.h>

#include <cstring>
#include <random>

#include "game/persistence/LevelDataReader.h"
#include "game/persistence/LevelDataWriter.h"

namespace {

// The record is built on the first call and kept for the whole run, so the three benchmarks work
// from the same data.
const MyLevelData& bigRecord() {
    static const MyLevelData d = [] {
        const int n = 10000;
        // The loop below assigns by index and never appends, so the arrays it fills need n slots
        // from the start.
        MyLevelData r(n, n, 50, 50, 50);
        // A fixed seed repeats the same draws on every run; adding or reordering a draw in the
        // loop changes all later values.
        std::mt19937 rng(7);
        std::uniform_real_distribution<float> pos(-100.0f, 100.0f);
        const char* layers[] = {"Default", "Drag_Layer", "Character_Layer"};
        for (int i = 0; i < n; ++i) {
            r.arrayOfPositionsX[size_t(i)] = pos(rng);
            r.arrayOfPositionsY[size_t(i)] = pos(rng);
            r.arrayOfPositionsZ[size_t(i)] = 0;
            r.arrayOfLocalScaleX[size_t(i)] = 1;
            // The cast comes before the subtraction so the result can go negative: a remainder of
            // 0 gives -1000, 1999 gives 999.
            r.arrayOfBaseSortingOrder[size_t(i)] = int32_t(rng() % 2000) - 1000;
            r.arrayOfSortingLayerName[size_t(i)] = layers[rng() % 3];
            r.arrayOfIsAllowToDrag[size_t(i)] = rng() & 1;
            r.arrayOfActiveStatus[size_t(i)] = rng() & 1;
            // The second number is below i, so links lead only to earlier entries and cannot form
            // a loop; entry 0 takes -1, which also avoids a modulo by zero.
            r.arrayOfStructure[size_t(i)] = {i, i > 0 ? int32_t(rng() % uint32_t(i)) : -1};
        }
        r.CameraX = 12.5f;
        return r;
    }();
    return d;
}

void BM_WriteLevelData(benchmark::State& state) {
    size_t bytes = 0;
    for (auto _ : state) {
        auto out = writeLevelData(bigRecord());
        bytes = out.size();
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(int64_t(state.iterations() * bytes));
    state.counters["file_bytes"] = double(bytes);
}
BENCHMARK(BM_WriteLevelData)->Unit(benchmark::kMillisecond);

void BM_ReadLevelData(benchmark::State& state) {
    // Encoded once outside the loop, so only the reading is timed.
    const auto file = writeLevelData(bigRecord());
    for (auto _ : state) {
        auto r = readLevelData(file);
        if (!r.ok()) state.SkipWithError(r.error.c_str());
        benchmark::DoNotOptimize(r.record->CameraX);
    }
    state.SetBytesProcessed(int64_t(state.iterations() * file.size()));
}
BENCHMARK(BM_ReadLevelData)->Unit(benchmark::kMillisecond);

// The floor: copying the file's bytes into a fresh buffer.
void BM_CopySameBytes(benchmark::State& state) {
    const auto file = writeLevelData(bigRecord());
    for (auto _ : state) {
        // The vector zero-fills itself, so each pass times an allocation and a fill besides the
        // copy.
        std::vector<uint8_t> copy(file.size());
        std::memcpy(copy.data(), file.data(), file.size());
        benchmark::DoNotOptimize(copy.data());
        // Makes the compiler treat the copied bytes as observed, so it cannot drop the memcpy.
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations() * file.size()));
}
BENCHMARK(BM_CopySameBytes)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
