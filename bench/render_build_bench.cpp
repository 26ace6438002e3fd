// Building one frame's DrawList: 1,000 rotated and scaled sprites over a few textures at 1280x720,
// on three sorting layers with mixed orders, with and without a small screen-space UI on top.
#include <benchmark/benchmark.h>

#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"

using namespace zen;

namespace {

// Rebuilds the global runtime from empty, so a benchmark's scene doesn't depend on what ran before
// it. Both callers run it ahead of their timed loop, which keeps its cost out of the figures.
// textures must be at least 1, as it divides the sprite index.
void makeScene(int sprites, bool ui, int textures = 4) {
    Log::setEcho(false);
    Runtime::get().reset();
    Assets::setContentRoot(ZEN_SOURCE_DIR "/tests/fixtures/render");
    Screen::set(1280, 720);
    GameObject* c = Runtime::get().createObject("Main Camera");
    c->tag = "MainCamera";
    c->transform().setPosition({0, 0, -10});
    c->addComponent<Camera>()->orthographicSize = 5;

    std::string err;
    const char* pics[] = {"box.png", "panel.png", "corner.png", "wide.png"};
    std::shared_ptr<const Sprite> sprites4[4];
    for (int i = 0; i < 4; ++i) sprites4[i] = Sprite::load(pics[i], err);
    // Each entry copies one of the four loaded sprites under its own path, so 200 entries need
    // only four files: p0, p4 and p8 all come from box.png.
    std::vector<std::shared_ptr<const Sprite>> many;  // a scene with many distinct pictures
    for (int i = 0; i < textures; ++i) {
        auto s = std::make_shared<Sprite>(*sprites4[i % 4]);
        s->path = "pictures/p" + std::to_string(i) + ".png";
        many.push_back(s);
    }
    const char* layers[] = {"Default", "Character_Layer", "Drag_Layer"};
    // The fixed seed repeats the same layout on every run. Adding, removing or reordering a draw
    // in the loop shifts the values drawn after it.
    Random::initState(7);
    for (int i = 0; i < sprites; ++i) {
        GameObject* g = Runtime::get().createObject("s");
        g->transform().setPosition({Random::range(-9.0f, 9.0f), Random::range(-5.0f, 5.0f), 0});
        g->transform().setEulerAngles(
            {0, Random::range(0, 4) == 0 ? 40.0f : 0.0f, Random::range(0.0f, 360.0f)});
        float s = Random::range(0.5f, 2.0f);
        g->transform().setLocalScale({s, s, 1});
        auto* r = g->addComponent<SpriteRenderer>();
        r->sprite = many[static_cast<size_t>(i % textures)];
        // The second draw happens only when the first gives 0. The index must stay within 0 to 2,
        // as layers has three names.
        r->sortingLayerName = layers[Random::range(0, 10) == 0 ? Random::range(1, 3) : 0];
        r->sortingOrder = Random::range(-200, 200);
        // Sprites 1, 5, 9 and so on, 250 of 1,000. While textures is a multiple of 4 these are the
        // copies of panel.png; with 6, sprite 9 would take entry 3, wide.png.
        if (i % 4 == 1) {
            r->drawMode = SpriteDrawMode::Sliced;
            r->size = {Random::range(1.0f, 4.0f), Random::range(1.0f, 4.0f)};
        }
    }
    if (ui) {
        GameObject* cv = Runtime::get().createObject("Canvas");
        auto* canvas = cv->addComponent<Canvas>();
        canvas->scaleMode = CanvasScaleMode::ScaleWithScreenSize;
        for (int i = 0; i < 20; ++i) {
            GameObject* b = Runtime::get().createObject("button", &cv->transform());
            auto* img = b->addComponent<UIImage>();
            img->sprite = sprites4[1];
            img->type = i % 2 ? UIImageType::Sliced : UIImageType::Filled;
            img->fillMethod = UIFillMethod::Radial360;
            img->fillAmount = 0.6f;
            // Fetched, not added: the rect must already exist once the image is on the object.
            auto* rect = b->getComponent<UIRect>();
            rect->anchoredPosition = {static_cast<float>(i * 30 - 300), 0};
            b->addComponent<UIButton>();
            GameObject* t = Runtime::get().createObject("label", &b->transform());
            t->addComponent<UIText>()->text = "Play";
        }
    }
    // One whole frame runs here, before a caller starts timing.
    Runtime::get().step();
}

void BM_BuildDrawList(benchmark::State& state) {
    makeScene(static_cast<int>(state.range(0)), state.range(1) != 0, static_cast<int>(state.range(2)));
    DrawList list;
    for (auto _ : state) {
        RenderSystem::get().build(list);
        benchmark::DoNotOptimize(list.vertices.data());
    }
    // Read after the loop, so the counters describe the list as the last build left it.
    state.counters["vertices"] = static_cast<double>(list.vertices.size());
    state.counters["items"] = static_cast<double>(list.items.size());
    Runtime::get().reset();
}
// Args: sprites, with UI, distinct pictures.
BENCHMARK(BM_BuildDrawList)
    ->Args({1000, 0, 4})
    ->Args({1000, 1, 4})
    ->Args({1000, 0, 200})
    ->Args({5000, 0, 4})
    ->Unit(benchmark::kMicrosecond);

// The same frame after every sprite moved (transforms re-evaluated).
void BM_BuildDrawListMoving(benchmark::State& state) {
    makeScene(1000, false);
    DrawList list;
    // Collected once, untimed; the loop neither creates nor destroys objects, so the pointers hold
    // until the reset below.
    auto rs = Runtime::get().findObjectsOfType<SpriteRenderer>();
    float t = 0;
    for (auto _ : state) {
        t += 0.01f;
        // t grows on each pass, so the angle keeps changing. This replaces makeScene's random
        // rotation, the 40-degree tilt included, and its cost is part of the measured time.
        for (SpriteRenderer* r : rs) r->transform().setLocalEulerAngles({0, 0, t});
        RenderSystem::get().build(list);
        benchmark::DoNotOptimize(list.vertices.data());
    }
    Runtime::get().reset();
}
BENCHMARK(BM_BuildDrawListMoving)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
