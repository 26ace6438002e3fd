// One frame of logic in a busy play scene: the character bar sliding open or shut with ten
// characters growing or shrinking in it, twenty free characters running their idle variations,
// and ten held toys turning, sparkling and looping at once.
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/SceneFile.h"
#include "game/characters/CharacterBarController.h"
#include "game/core/InteractableEventHandler.h"
#include "tests/support/PlayRig.h"

using namespace zen;
using nlohmann::json;

namespace {

// Every sprite in the scene goes through here. Characters pass 600 and toys 500, so the two groups
// get different sorting orders.
json sprite(int order) {
    return {{"type", "SpriteRenderer"}, {"sprite", "pictures/box.svg"}, {"sortingOrder", order}};
}

// The idle flag selects one of two setups: true gives a free character with IdleCharacter added,
// false gives one marked isInCharacterBar without it.
json character(const std::string& name, float x, float y, bool idle) {
    json comps = {sprite(600),
                  {{"type", "BoxCollider2D"}},
                  {{"type", "Animator"}, {"controller", "anim/figure.controller.json"}},
                  {{"type", "CharacterManager"}, {"AutoGetParts", true}, {"isInCharacterBar", !idle}}};
    if (idle)
        comps.push_back({{"type", "IdleCharacter"}, {"relVantSound", {"sounds/pop.wav", "sounds/loop.wav"}}});
    json arms = json::array();
    // Each arm is a chain of single children, side/Hand/Hold. The json initialiser turns a list
    // made only of string-keyed pairs into an object, so the extra braces keep each lone child
    // inside an array.
    for (const char* side : {"LeftArm_3", "RightArm_3"})
        arms.push_back(
            {{"name", side}, {"children", {{{"name", "Hand"}, {"children", {{{"name", "Hold"}}}}}}}});
    return {{"name", name},
            {"tag", "Character"},
            {"position", {x, y, 0}},
            {"components", comps},
            {"children", arms}};
}

json scene() {
    json s = zentest::playRig("Bench");
    json points = json::array();
    // Ten points 3 units apart run from -13.5 to -13.5 + 27 = 13.5, centred on the bar, and each
    // holds one character at its own origin.
    for (int i = 0; i < 10; ++i)
        points.push_back({{"name", "P" + std::to_string(i)},
                          {"position", {-13.5 + 3 * i, 0, 0}},
                          {"children", {character("InBar" + std::to_string(i), 0, 0, false)}}});
    // This assignment replaces any children the rig's first object had and makes the bar a child
    // of that object, so the bar's position is written relative to it.
    s["objects"][0]["children"] = {
        {{"name", "Bar"},
         {"position", {0, -7, 10}},
         {"components",
          {{{"type", "SpriteRenderer"}, {"sprite", "pictures/strip.svg"}},
           {{"type", "CharacterBarController"}, {"isAutoGetStandingPoints", true}}}},
         {"children", points}}};
    for (int i = 0; i < 20; ++i)
        s["objects"].push_back(character("Kid" + std::to_string(i), -19 + 2 * i, -3, true));
    // Every toy names its own particle child by path, for example "Toy3/Sparkles", so the toy's
    // name and grainPS must be built from the same index.
    for (int i = 0; i < 10; ++i)
        s["objects"].push_back({{"name", "Toy" + std::to_string(i)},
                                {"position", {-9 + 2 * i, 1, 0}},
                                {"components",
                                 {sprite(500),
                                  {{"type", "BoxCollider2D"}},
                                  {{"type", "Interactable"}},
                                  {{"type", "InteractableEventHandler"},
                                   {"rotationAngle", 30},
                                   {"grainPS", "Toy" + std::to_string(i) + "/Sparkles"},
                                   {"soundToPlay", "sounds/loop.wav"},
                                   {"Spritereplacer", "pictures/box_lit.svg"}}}},
                                {"children",
                                 {{{"name", "Sparkles"},
                                   {"components",
                                    {{{"type", "ParticleSystem"},
                                      {"playOnAwake", false},
                                      {"rateOverTime", 20},
                                      {"startLifetime", 1},
                                      {"sprite", "pictures/box.svg"}}}}}}}});
    return s;
}

void BM_FrameBarOpeningIdleAndHeldEffects(benchmark::State& state) {
    Log::setEcho(false);
    Runtime::get().reset();
    // The picture, sound and controller paths in the scene are relative, so the fixture root is
    // set before the document is loaded.
    Assets::setContentRoot(ZEN_SOURCE_DIR "/tests/fixtures/characters");
    Screen::set(1920, 1080);
    auto r = SceneFile::loadDocument("bench.json", std::make_shared<const json>(scene()));
    // A failed load ends the process, so no time is ever reported for an empty scene.
    if (!r.ok) std::abort();
    for (GameObject* g : r.roots) Runtime::get().activateLoaded(g);
    for (int i = 0; i < 60; ++i) Runtime::get().step();  // closed, idles started
    CharacterBarController* bar = CharacterBarController::instance;
    std::vector<InteractableEventHandler*> effects;
    for (int i = 0; i < 10; ++i)
        effects.push_back(
            GameObject::find("Toy" + std::to_string(i))->getComponent<InteractableEventHandler>());
    if (!bar || effects.size() != 10) std::abort();
    int frame = 0;
    bool open = false;
    for (auto _ : state) {
        // Frame 0 already enters this branch and opens the bar, frame 48 shuts it and frame 96
        // opens it again. The sign flip gives each toy -30 at frame 0 and 30 at frame 48.
        if (frame % 48 == 0) {  // the bar is always on its way open or shut
            // Only the calls that start the movements are left out of the timing; whatever they
            // set going is measured in the steps that follow.
            state.PauseTiming();
            open = !open;
            open ? bar->OpenPanel() : bar->ClosePanel();
            for (auto* e : effects) {  // held all along: each turn goes the other way
                e->rotationAngle = -e->rotationAngle;
                e->StartEffect();
            }
            state.ResumeTiming();
        }
        Runtime::get().step();
        ++frame;
    }
    // The runtime and the content root are shared by the whole process, so both are set again here
    // and the fixture root does not carry over to code that runs later.
    Runtime::get().reset();
    Assets::setContentRoot("content");
}
BENCHMARK(BM_FrameBarOpeningIdleAndHeldEffects)->Unit(benchmark::kMicrosecond);

}  // namespace
BENCHMARK_MAIN();
