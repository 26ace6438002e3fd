// A character dropped on the floor among many standing characters: its own drop routine with
// the neighbour re-sort that every character within reach goes through.
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/SceneFile.h"
#include "game/characters/CharacterManager.h"

using namespace zen;
using nlohmann::json;

namespace {

const char* kNames[] = {"mia", "leo", "zoe", "sam", "ava", "kai", "lily", "max"};

// The Playroom's own characters (about 30 objects and 20 sprites each), `standing` of them packed
// around the spot where one more is dropped, all within the re-sort's reach, on a tall floor.
GameObject* loadScene(int standing) {
    Log::setEcho(false);
    Runtime::get().reset();
    Assets::setContentRoot(ZEN_SOURCE_DIR "/content");
    Screen::set(1920, 1080);
    json objects = {
        {{"name", "Cam"},
         {"tag", "MainCamera"},
         {"position", {0, 0, -10}},
         {"components",
          {{{"type", "Camera"}, {"orthographicSize", 5.4}},
           {{"type", "MainScript"}, {"bgTransform", "Room"}},
           {{"type", "CameraController"}},
           {{"type", "ItemMover"}, {"interactableLayer", {"InteractableObject"}}}}}},
        {{"name", "Room"}, {"components", {{{"type", "SpriteRenderer"}, {"sprite", "pictures/room.svg"}}}}},
        {{"name", "Floor"},
         {"tag", "Ground"},
         {"position", {0, -3, 0}},
         {"components", {{{"type", "BoxCollider2D"}, {"size", {40, 4}}}}}}};
    for (int i = 0; i <= standing; ++i) {
        std::string name = i == standing ? "Dropped" : "C" + std::to_string(i);
        float x = i == standing ? 0.0f : -0.45f + (i % 10) * 0.1f;
        float y = i == standing ? -3.0f : -3.25f + (i / 10) * 0.1f;
        objects.push_back({{"template", std::string("templates/characters/") + kNames[i % 8] + ".json"},
                           {"name", name},
                           {"position", {x, y, 0}},
                           {"scale", {0.7, 0.7, 1}},
                           {"components", {{{"type", "CharacterManager"}, {"isInCharacterBar", false}}}}});
    }
    json d = {{"scene", "Bench"}, {"objects", objects}};
    auto r = SceneFile::loadDocument("bench.json", std::make_shared<const json>(d));
    if (!r.ok) {
        for (auto& p : r.problems) fprintf(stderr, "%s\n", p.c_str());
        std::abort();
    }
    for (GameObject* g : r.roots) Runtime::get().activateLoaded(g);
    Runtime::get().step();
    return GameObject::find("Dropped");
}

void BM_CharacterDroppedAmongStanding(benchmark::State& state) {
    GameObject* dropped = loadScene(static_cast<int>(state.range(0)));
    auto* cm = dropped->getComponent<CharacterManager>();
    for (auto _ : state) cm->InteractedWith();
    // Everyone within reach was re-sorted: the farthest listed first, the dropped one last.
    state.counters["lowest_order"] = cm->GetLowesetSortingOrder();
}
BENCHMARK(BM_CharacterDroppedAmongStanding)->Arg(50)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
