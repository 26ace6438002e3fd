// Preparing a scene before it is loaded: the pictures it draws are listed from a held build of
// its file (no behaviour wakes, nothing stays), and a renderer asked to prepare it rasterises
// them over the next frames, so the scene's own first frame finds every one ready.
#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <thread>

#include "engine/backend/OffscreenRenderer.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Project.h"
#include "engine/scene/Runtime.h"
#include "engine/ui/ScenePictures.h"
#include "tests/support/ImageCompare.h"

using namespace zen;

namespace {

std::string projectRoot() {
    return std::string(ZEN_SOURCE_DIR) + "/tests/fixtures/backend/prepare";
}

class ScenePreparationTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Log::setEcho(false);
        Screen::set(320, 180);
        std::string error;
        ASSERT_TRUE(Project::load(projectRoot(), error)) << error;
        ASSERT_TRUE(Runtime::get().loadSceneNow(0));
    }
};

}  // namespace

TEST_F(ScenePreparationTest, ListsEveryPictureTheSceneDrawsAndLeavesNothingBehind) {
    Runtime& rt = Runtime::get();
    const size_t lines = Log::lines().size();

    std::map<std::string, float> scales;
    for (const DrawTexture& t : scenePictures(1)) scales[t.path] = t.rasterScale;

    // 90 window pixels per unit (180 pixels over 2 units) over 100 picture pixels per unit.
    ASSERT_TRUE(scales.count("pictures/big.svg"));
    EXPECT_FLOAT_EQ(scales["pictures/big.svg"], 1.8f);  // drawn at twice its size
    ASSERT_TRUE(scales.count("pictures/far.svg"));      // off screen at first: still listed
    EXPECT_FLOAT_EQ(scales["pictures/far.svg"], 0.9f);
    EXPECT_TRUE(scales.count("pictures/panel.svg"));    // a disabled image may be shown later
    EXPECT_FALSE(scales.count("pictures/hidden.svg"));  // an inactive object is not
    EXPECT_FALSE(scales.count("pictures/here.svg"));    // the current scene's own are not

    // Scenes that cannot be listed give nothing, quietly: their own load reports the problems.
    EXPECT_TRUE(scenePictures(2).empty());
    EXPECT_TRUE(scenePictures(9).empty());
    EXPECT_TRUE(scenePictures(-1).empty());

    EXPECT_EQ(Log::lines().size(), lines);
    EXPECT_EQ(rt.activeScene().name, "Here");
    EXPECT_EQ(rt.findObjectsOfType<SpriteRenderer>(true).size(), 1u);
    EXPECT_EQ(rt.findObjectsOfType<Camera>(true).size(), 1u);
}

TEST_F(ScenePreparationTest, APreparedSceneOpensWithEveryPictureReadyAndLooksTheSame) {
    Runtime& rt = Runtime::get();
    auto warm = OffscreenRenderer::create(320, 180, projectRoot());
    ASSERT_TRUE(warm);
    TextureCache& cache = warm->renderer().textures();
    cache.setBudget(1);  // prepared pictures must outlast a budget that keeps nothing undrawn
    DrawList list;
    auto frame = [&](OffscreenRenderer& r) {
        rt.step();
        RenderSystem::get().build(list);
        r.render(list);
    };

    frame(*warm);
    RenderSystem::get().prepareScene(1);
    for (int i = 0; i < 400; ++i) {
        frame(*warm);
        if (i > 1 && !cache.warmSome(0)) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ASSERT_FALSE(cache.warmSome(0)) << "the preparation did not finish";

    const uint64_t before = cache.rasterisations();
    ASSERT_TRUE(rt.loadSceneNow(1));
    frame(*warm);
    EXPECT_EQ(cache.rasterisations(), before);

    // Drawn from cold caches the same frame is the same picture.
    auto cold = OffscreenRenderer::create(320, 180, projectRoot());
    ASSERT_TRUE(cold);
    cold->render(list);
    EXPECT_GT(cold->renderer().textures().rasterisations(), 0u);
    zentest::Difference d =
        zentest::compare(zentest::fromSurface(warm->surface()), zentest::fromSurface(cold->surface()), 0);
    EXPECT_TRUE(d.sameSize);
    EXPECT_EQ(d.maxChannelDifference, 0);
}
