/*
 * Loads a fixture project's first scene through the runtime and checks the objects that come out
 * of it. The component classes registered here give the loader one field of each kind to fill:
 * numbers, text, enum, mask, colour, references, lists and assets. SetUp empties the runtime, the
 * log and the list of recorded awakes before it loads the project, so what the test reads comes
 * from its own load. SfTarget::awake adds to that list while the scene is being built, which lets
 * the test check afterwards what was already set at that moment.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/scene/FieldCodecs.h"
#include "engine/scene/Project.h"
#include "engine/scene/SceneBuilder.h"
#include "engine/scene/SceneCheck.h"
#include "engine/scene/SceneFile.h"
#include "tests/engine/SceneFileClasses.h"

using namespace zen;

// Gives the texts a scene file may use for the enum. It has to stand before the class definition
// that registers mode, since a specialization must be declared before its first use.
template <>
struct zen::EnumNames<SfMode> {
    static constexpr bool defined = true;
    static constexpr std::pair<const char*, SfMode> list[] = {{"Slow", SfMode::Slow}, {"Fast", SfMode::Fast}};
};

// Filled by awake during a load and shared by the whole file, so SetUp clears it.
std::vector<SfAwakeSeen> sfAwakes;

// Records the state at the moment of the call: looking at peer after the load could not show
// whether it was set before awake or later.
void SfTarget::awake() {
    SfTarget* p = peer.get();
    sfAwakes.push_back({gameObject().path(), value, p != nullptr, p ? p->gameObject().path() : ""});
}

ZEN_DEFINE_CLASS(SfTarget) {
    b.field("value", &SfTarget::value);
    b.field("label", &SfTarget::label);
    b.field("offset", &SfTarget::offset);
    b.field("tint", &SfTarget::tint);
    b.field("mode", &SfTarget::mode);
    b.field("mask", &SfTarget::mask);
    b.field("peer", &SfTarget::peer);
    b.field("other", &SfTarget::other);
    b.field("anchor", &SfTarget::anchor);
    b.field("list", &SfTarget::list);
    b.field("picture", &SfTarget::picture);
    b.field("prefab", &SfTarget::prefab);
    b.state("counter", &SfTarget::counter);
}
ZEN_DEFINE_CLASS(SfMover) { b.field("speed", &SfMover::speed); }
ZEN_DEFINE_CLASS(SfCam) { b.field("size", &SfCam::size); }
// The required classes are named by text. An object that already lists them must keep its own
// components and not get a second set.
ZEN_DEFINE_CLASS(SfMain) {
    b.field("target", &SfMain::target);
    b.require("SfMover");
    b.require("SfCam");
}
ZEN_DEFINE_CLASS(SfShape) {}

namespace {

const std::string kFixtures = std::string(ZEN_SOURCE_DIR) + "/tests/fixtures/scenefiles";

// A failed ASSERT in SetUp also skips the test body, so no test goes on without its project.
struct SceneFileTest : ::testing::Test {
    void SetUp() override {
        Log::setEcho(false);
        Log::clear();
        Runtime::get().reset();
        sfAwakes.clear();
        std::string error;
        ASSERT_TRUE(Project::load(kFixtures, error)) << error;
    }
    void TearDown() override { Runtime::get().reset(); }

    // Text that does not parse returns early with the parse problems and no document is loaded.
    // The file name is only a label.
    static SceneFile::Result loadText(const std::string& text, bool keep = false) {
        auto doc = std::make_shared<json>();
        SceneFile::Result r;
        if (!detail::parseJson("bad.json", text, *doc, r.problems)) return r;
        return SceneFile::loadDocument("bad.json", doc, keep);
    }
    static std::string join(const std::vector<std::string>& lines) {
        std::string s;
        for (auto& l : lines) s += l + "\n";
        return s;
    }
};

}  // namespace

TEST_F(SceneFileTest, GoodFileLoadsWithReferencesResolvedBeforeAwake) {
    ASSERT_TRUE(Runtime::get().loadSceneNow(0)) << join({});
    EXPECT_EQ(Runtime::get().activeScene().name, "Good");
    // A good scene loads in silence, so any log line is a failure and its text is shown.
    for (auto& l : Log::lines()) ADD_FAILURE() << l.text;

    GameObject* cam = GameObject::find("Main Camera");
    ASSERT_TRUE(cam);
    EXPECT_EQ(cam->tag, "MainCamera");
    GameObject* box = GameObject::find("World/Shelf/Box");
    ASSERT_TRUE(box);
    EXPECT_EQ(box->layer, 8);
    auto* t = cam->getComponent<SfTarget>();
    ASSERT_TRUE(t);
    EXPECT_EQ(t->peer.get(), box->getComponent<SfTarget>());
    EXPECT_EQ(t->anchor.get(), &GameObject::find("World/Shelf")->transform());
    ASSERT_EQ(t->list.size(), 3u);
    EXPECT_EQ(t->list[0].get(), GameObject::find("World"));
    // An empty reference keeps its place in the list, which is why the size above is 3 and not 2.
    EXPECT_FALSE(t->list[2]);
    ASSERT_TRUE(t->picture);
    EXPECT_EQ(t->picture->pixelWidth, 200);
    ASSERT_TRUE(t->prefab);
    EXPECT_EQ(t->prefab->rootName(), "Marker");
    EXPECT_EQ(t->mode, SfMode::Fast);
    // Layers 0 and 8 set bits 0 and 8, which makes 1 + 256 = 257.
    EXPECT_EQ(t->mask.value, (1u << 0) | (1u << 8));
    EXPECT_NEAR(t->tint.a, 128 / 255.0f, 1e-6);
    EXPECT_FLOAT_EQ(t->offset.y, 2);

    // required components reused, not doubled
    EXPECT_EQ(cam->getComponents<SfMover>().size(), 1u);
    EXPECT_EQ(cam->getComponents<SfCam>().size(), 1u);
    EXPECT_FLOAT_EQ(cam->getComponent<SfMover>()->speed, 2.5f);
    EXPECT_EQ(cam->getComponent<SfMain>()->target.get(), box);

    // transforms are local
    EXPECT_NEAR(box->transform().position().x, 3, 1e-5);
    EXPECT_NEAR(GameObject::find("World/Shelf")->transform().localEulerAngles().z, 90, 1e-3);

    // enabled/active flags
    EXPECT_FALSE(box->getComponent<SfTarget>()->enabled());
    GameObject* world = GameObject::find("World");
    // An inactive object is still built. It is looked up through its parent here and must exist
    // with its own flag off.
    Transform* hidden = world->transform().find("Hidden");
    ASSERT_TRUE(hidden);
    EXPECT_FALSE(hidden->gameObject().activeSelf());

    // template copy with the entry's overrides
    GameObject* crate = GameObject::find("Big Crate");
    ASSERT_TRUE(crate);
    EXPECT_EQ(crate->tag, "Gift");
    EXPECT_NEAR(crate->transform().position().x, 5, 1e-5);
    EXPECT_NEAR(crate->transform().localScale().x, 2, 1e-5);
    auto* ct = crate->getComponent<SfTarget>();
    EXPECT_EQ(ct->label, "override");
    EXPECT_EQ(ct->value, 7);
    // The entry's overrides change the component copied from the template; a second SfTarget would
    // mean they were added beside it.
    EXPECT_EQ(crate->getComponents<SfTarget>().size(), 1u);
    // References inside a template must point into the copy: to this crate's own Lid, and below to
    // the crate itself.
    EXPECT_EQ(ct->peer.get(), crate->transform().find("Lid")->gameObject().getComponent<SfTarget>());
    EXPECT_EQ(ct->other.get(), crate);
    ASSERT_TRUE(GameObject::find("Marker/Dot"));

    // awake ran once per active component, with references already set
    bool sawCam = false;
    // Hidden is inactive, so it must not appear among the awakes. sawCam makes sure that the
    // camera's checks really ran, as an empty list would pass the loop unnoticed.
    for (auto& a : sfAwakes) {
        EXPECT_NE(a.object, "World/Hidden");
        if (a.object == "Main Camera") {
            sawCam = true;
            EXPECT_TRUE(a.peerSet);
            EXPECT_EQ(a.peerObject, "World/Shelf/Box");
        }
        if (a.object == "Big Crate") {
            EXPECT_EQ(a.peerObject, "Big Crate/Lid");
        }
    }
    EXPECT_TRUE(sawCam);
}
