// Every shipped scene drawn by our software rasteriser against SDL's own software renderer from
// the same draw list: the pictures may differ only where an edge or a sampled texel moves. SDL
// truncates a scaled picture's position and size to whole pixels, so its edges sit up to two
// pixels from ours (which follow pixel centres); a few pixels of thin outlines resampled at
// another phase stay beyond that.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <memory>
#include <string>

#include "engine/backend/OffscreenRenderer.h"
#include "engine/backend/TextureCache.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/platform/Platform.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/Project.h"
#include "engine/scene/Runtime.h"
#include "engine/ui/ScenePictures.h"
#include "tests/support/ImageCompare.h"
#include "tests/support/OffscreenGl.h"
#include "tests/support/PlayScene.h"
#include "tests/support/TempDir.h"

using namespace zen;

namespace {
struct PlacesDrawn : zentest::PlayScene {
    PlacesDrawn() : PlayScene(kShippedContent) {}
};
}  // namespace

TEST_F(PlacesDrawn, OurRasteriserMatchesSdlsOnEveryScene) {
    Log::setEcho(false);
    zentest::TempDir data;
    Platform::setPersistentDataPath(data.path());
    const std::string content = ZEN_SOURCE_DIR "/content";
    constexpr int kW = 960, kH = 540;
    auto ours = OffscreenRenderer::create(kW, kH, content), sdl = OffscreenRenderer::create(kW, kH, content);
    // Ours without what it keeps from frame to frame (scaled copies, runs): must be the same bytes.
    auto anew = OffscreenRenderer::create(kW, kH, content);
    ASSERT_TRUE(ours && sdl && anew);
    sdl->setDirectDrawing(false);
    ASSERT_TRUE(ours->renderer().drawsDirectly());
    ASSERT_FALSE(sdl->renderer().drawsDirectly());
    anew->renderer().softwareRaster()->setStoreBudget(0);
    DrawList blank;
    blank.width = kW;
    blank.height = kH;

    std::string error;
    ASSERT_TRUE(Project::load(content, error)) << error;
    Runtime& rt = Runtime::get();
    int scenes = 0;
    for (size_t index = 0; index < rt.buildList.size(); ++index) {
        if (rt.buildList[index].reserved) continue;
        Random::initState(0);
        Screen::set(kW, kH);
        ASSERT_TRUE(rt.loadSceneNow(static_cast<int>(index)));
        DrawList list;
        for (int f = 0; f < 90; ++f) rt.step();
        // Three whole frames (a blank one between, so none is drawn only in part): pictures that
        // stay put are drawn from what was kept of them by the last.
        for (int f = 0; f < 3; ++f) {
            rt.step();
            RenderSystem::get().build(list);
            ours->render(blank);
            ours->render(list);
            anew->render(list);
            ASSERT_EQ(0, std::memcmp(ours->surface()->pixels, anew->surface()->pixels,
                                     size_t(ours->surface()->pitch) * kH))
                << rt.activeScene().name << ", frame " << f;
        }
        EXPECT_GT(ours->renderer().softwareRaster()->storeBytes(), 0u) << rt.activeScene().name;
        sdl->render(list);
        zentest::EdgeDifference d = zentest::compareAllowingEdgeMoves(
            zentest::fromSurface(ours->surface()), zentest::fromSurface(sdl->surface()), 16, 2);
        ASSERT_TRUE(d.sameSize);
        if (d.unexplained > 0.002 * kW * kH) {
            std::string base = std::string(ZEN_BINARY_DIR) + "/drawn-" + rt.activeScene().name;
            ours->savePng(base + ".ours.png");
            sdl->savePng(base + ".sdl.png");
        }
        EXPECT_LT(static_cast<double>(d.unexplained), 0.002 * kW * kH)
            << d.unexplained << " unexplained, " << rt.activeScene().name << ": first at " << d.firstX << ","
            << d.firstY << " of " << d.differing << " differing pixels";
        EXPECT_LT(static_cast<double>(d.differing), 0.1 * kW * kH) << rt.activeScene().name;
        ++scenes;
    }
    EXPECT_GE(scenes, 9);
}

// The start makes the first scene's pictures while the window opens, from the list made ahead of
// it: the home's first frame draws none that is not listed, or listed at a smaller raster than
// it is drawn at (its splash fade included, drawn by a screen pass).
TEST_F(PlacesDrawn, EveryPictureOfTheHomesFirstFrameIsListedAhead) {
    Log::setEcho(false);
    zentest::TempDir data;
    Platform::setPersistentDataPath(data.path());
    std::string error;
    ASSERT_TRUE(Project::load(ZEN_SOURCE_DIR "/content", error)) << error;
    Runtime& rt = Runtime::get();
    for (auto [w, h] : {std::pair{1280, 720}, std::pair{1920, 1080}, std::pair{800, 1280}}) {
        Screen::set(w, h);
        std::map<std::string, float> listed;
        for (const DrawTexture& t : scenePictures(0)) listed[t.path] = t.rasterScale;
        ASSERT_TRUE(rt.loadSceneNow(0));
        rt.step();
        DrawList list;
        RenderSystem::get().build(list);
        int pictures = 0;
        for (const DrawTexture& t : list.textures) {
            if (t.path.empty()) continue;
            ++pictures;
            auto it = listed.find(t.path);
            ASSERT_NE(it, listed.end()) << w << "x" << h << ": " << t.path;
            EXPECT_GE(TextureCache::quantiseScale(it->second), TextureCache::quantiseScale(t.rasterScale))
                << w << "x" << h << ": " << t.path;
        }
        EXPECT_GE(pictures, 5);
    }
}

// What moves in each shipped scene drawn again only where it moved, on GL (a kept frame) and by
// our rasteriser: every frame exactly the bytes of the same frame drawn whole.
TEST_F(PlacesDrawn, FramesDrawnOnlyWhereTheyChangedAreWholeFrames) {
    Log::setEcho(false);
    zentest::TempDir data;
    Platform::setPersistentDataPath(data.path());
    const std::string content = ZEN_SOURCE_DIR "/content";
    constexpr int kW = 640, kH = 360;
    zentest::OffscreenGl gl(kW, kH);
    std::unique_ptr<SdlRenderer> kept, whole;
    if (gl.renderer) {
        kept = std::make_unique<SdlRenderer>(gl.renderer, content);
        whole = std::make_unique<SdlRenderer>(gl.renderer, content);
    }
    auto ours = OffscreenRenderer::create(kW, kH, content), anew = OffscreenRenderer::create(kW, kH, content);
    ASSERT_TRUE(ours && anew);

    std::string error;
    ASSERT_TRUE(Project::load(content, error)) << error;
    Runtime& rt = Runtime::get();
    uint64_t glPartial = 0, swPartial = 0;
    for (size_t index = 0; index < rt.buildList.size(); ++index) {
        if (rt.buildList[index].reserved) continue;
        Random::initState(0);
        Screen::set(kW, kH);
        ASSERT_TRUE(rt.loadSceneNow(static_cast<int>(index)));
        const std::string name = rt.activeScene().name;
        DrawList list;
        for (int f = 0; f < 60; ++f) rt.step();
        for (int f = 0; f < 12; ++f) {
            rt.step();
            RenderSystem::get().build(list);
            ours->render(list);
            anew->renderer().forgetShown();
            anew->render(list);
            ASSERT_EQ(0, std::memcmp(ours->surface()->pixels, anew->surface()->pixels,
                                     size_t(ours->surface()->pitch) * kH))
                << name << ", frame " << f << " drawn by our rasteriser";
            if (!kept) continue;
            kept->draw(list);
            std::vector<uint8_t> got = gl.read();
            whole->forgetShown();
            whole->draw(list);
            ASSERT_EQ(got, gl.read()) << name << ", frame " << f << " on GL";
        }
    }
    swPartial = ours->renderer().partialFrames();
    EXPECT_GT(swPartial, 20u);
    if (!kept) GTEST_SKIP() << "our rasteriser checked; GL not: " << gl.why;
    glPartial = kept->partialFrames();
    EXPECT_GT(glPartial, 20u);
}
