// What the bounds of engine/core/JsonRead cost on the largest content scene: reading and parsing
// it through readJsonFile, against the JSON library's own parse of the same text. Goal: the
// bounded parse within 10% of the library's (the depth count and the NUL check are the extra).
#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>
#include <string>

#include "engine/core/JsonRead.h"

namespace {

const std::string kScene = ZEN_SOURCE_DIR "/content/scenes/playroom.json";

std::string sceneText() {
    std::ifstream f(kScene, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

void BM_LibraryParseScene(benchmark::State& state) {
    const std::string text = sceneText();
    for (auto _ : state) {
        nlohmann::json doc = nlohmann::json::parse(text);
        benchmark::DoNotOptimize(doc);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_LibraryParseScene)->Unit(benchmark::kMillisecond);

void BM_BoundedParseScene(benchmark::State& state) {
    const std::string text = sceneText();
    for (auto _ : state) {
        nlohmann::json doc;
        zen::JsonError error;
        if (!zen::parseJson(text, doc, error)) state.SkipWithError(error.message().c_str());
        benchmark::DoNotOptimize(doc);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_BoundedParseScene)->Unit(benchmark::kMillisecond);

void BM_ReadJsonFileScene(benchmark::State& state) {
    for (auto _ : state) {
        nlohmann::json doc;
        zen::JsonFileError error;
        if (!zen::readJsonFile(kScene, doc, error)) state.SkipWithError(error.message().c_str());
        benchmark::DoNotOptimize(doc);
    }
}
BENCHMARK(BM_ReadJsonFileScene)->Unit(benchmark::kMillisecond);

// A hostile file: refused at the bracket one level too deep, without reading on.
void BM_RefuseDeepText(benchmark::State& state) {
    const std::string text(1u << 20, '[');
    for (auto _ : state) {
        nlohmann::json doc;
        zen::JsonError error;
        benchmark::DoNotOptimize(zen::parseJson(text, doc, error));
    }
}
BENCHMARK(BM_RefuseDeepText)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
