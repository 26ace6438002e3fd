/*
 * Checks how objects are copied, both from template files and from live objects. Templates are
 * loaded from the fixture folder, or from JSON text written in the test, and instantiate turns
 * them into objects whose references are then compared by address. The recurring rule is that a
 * reference to something inside the copied tree must point into the new copy, while one to
 * something outside keeps its target. SfTarget records what it saw in awake, which shows whether
 * references were resolved before the callback ran.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/scene/Project.h"
#include "engine/scene/SceneFile.h"
#include "tests/engine/scene/SceneFileClasses.h"

using namespace zen;

namespace {

const std::string kFixtures = std::string(ZEN_SOURCE_DIR) + "/tests/fixtures/scenefiles";

struct SceneFileTemplateTest : ::testing::Test {
    // Initialised when the test object is constructed, before SetUp switches the root, so it holds
    // the value to put back.
    std::string savedRoot = Assets::contentRoot();
    void SetUp() override {
        sfAwakes.clear();
        Assets::setContentRoot(kFixtures);
    }
    void TearDown() override {
        // Destroys the test's objects while the fixture root is still in place; the old root comes
        // back afterwards.
        Runtime::get().reset();
        Assets::setContentRoot(savedRoot);
    }
    static std::shared_ptr<const Template> crate() {
        std::string error;
        auto t = Template::load("templates/crate.json", error);
        // ASSERT_TRUE works only in functions returning void, so this helper uses EXPECT_TRUE and
        // still returns the possibly empty pointer.
        EXPECT_TRUE(t) << error;
        return t;
    }
};

}  // namespace

TEST_F(SceneFileTemplateTest, LoadedOnceAndShared) {
    auto a = crate();
    auto b = crate();
    // Loading the same path twice gives the same Template object, not an equal copy.
    EXPECT_EQ(a.get(), b.get());
    EXPECT_EQ(a->rootName(), "Crate");
    EXPECT_EQ(a->name, "crate");

    std::vector<std::string> problems;
    // This overload collects a list of problems; the one used below fills a single string.
    EXPECT_FALSE(Template::load("templates/bad_field.json", problems));
    EXPECT_EQ(problems, std::vector<std::string>{
                            "templates/bad_field.json: Bad: SfTarget.value: expected a whole number"});
    std::string error;
    EXPECT_FALSE(Template::load("templates/none.json", error));
    EXPECT_EQ(error, "templates/none.json: no such file");
    EXPECT_TRUE(Runtime::get().allRootObjects().empty()) << "checking a template keeps nothing";
}

TEST_F(SceneFileTemplateTest, CopiesAreIndependentWithReferencesIntoEachCopy) {
    auto t = crate();
    GameObject* a = instantiate(*t);
    GameObject* b = instantiate(*t);
    ASSERT_TRUE(a && b);
    EXPECT_NE(a, b);
    EXPECT_TRUE(a->activeInHierarchy());
    auto* ta = a->getComponent<SfTarget>();
    auto* tb = b->getComponent<SfTarget>();
    // The peer sits on the child Lid, so its parent tells which copy it belongs to. A reference
    // left pointing at the template or at the other copy would fail here.
    EXPECT_EQ(ta->peer->gameObject().transform().parent(), &a->transform());
    EXPECT_EQ(tb->peer->gameObject().transform().parent(), &b->transform());
    EXPECT_EQ(ta->other.get(), a);
    // Changes one copy only; the other must still show the template's value 7 and x of 1.
    ta->value = 100;
    a->transform().setPosition({9, 9, 0});
    EXPECT_EQ(tb->value, 7);
    EXPECT_NEAR(b->transform().position().x, 1, 1e-5);
    EXPECT_EQ(a->tag, "Gift");
    EXPECT_EQ(a->layer, 8);
    // awake saw the resolved reference in each copy
    int seen = 0;
    for (auto& s : sfAwakes)
        if (s.object == "Crate") {
            EXPECT_EQ(s.peerObject, "Crate/Lid");
            ++seen;
        }
    // One record for each copy. Without the count, the loop would pass even if no Crate had woken.
    EXPECT_EQ(seen, 2);
}

TEST_F(SceneFileTemplateTest, UnderAParentKeepsTheTemplatesLocalValues) {
    GameObject* shelf = GameObject::create("Shelf");
    shelf->transform().setPosition({10, 0, 0});
    shelf->transform().setLocalScale({3, 3, 1});
    GameObject* c = instantiate(crate(), &shelf->transform());
    ASSERT_TRUE(c);
    EXPECT_EQ(c->transform().parent(), &shelf->transform());
    EXPECT_NEAR(c->transform().localPosition().x, 1, 1e-5);
    EXPECT_NEAR(c->transform().localPosition().y, 2, 1e-5);
    EXPECT_NEAR(c->transform().localScale().x, 2, 1e-5);
    // The template's local x of 1 is scaled by the shelf's 3 and moved by its 10: 10 + 3 * 1 = 13.
    EXPECT_NEAR(c->transform().position().x, 13, 1e-4);
    EXPECT_EQ(c->path(), "Shelf/Crate");
}

// An in-file name stands for one kind of asset: a template where a picture is wanted is refused.
TEST_F(SceneFileTemplateTest, AnInSceneTemplateIsNoPicture) {
    // The "#" prefix names a template defined in the same file. Dot exists, so the problem
    // reported is its kind, not a missing asset.
    auto doc = std::make_shared<json>(json::parse(R"({"templates": {"Dot": {"name": "Dot"}},
        "objects": [{"name": "Sign", "components": [{"type": "SpriteRenderer", "sprite": "#Dot"}]}]})"));
    auto r = SceneFile::loadDocument("inline.json", doc);
    ASSERT_FALSE(r.ok);
    ASSERT_EQ(r.problems.size(), 1u);
    EXPECT_EQ(r.problems[0],
              "inline.json: Sign: SpriteRenderer.sprite: asset #Dot: names a different kind of asset");
}

TEST_F(SceneFileTemplateTest, InSceneTemplatesAndSelfNamingSpawners) {
    // Dot's own component names Dot as its prefab. That is allowed because a prefab field only
    // refers to a template and does not build a copy while loading.
    auto doc = std::make_shared<json>(json::parse(R"({"templates": {
            "Dot": {"name": "Dot", "components": [{"type": "SfTarget", "value": 4, "prefab": "#Dot"}]}},
        "objects": [{"name": "Maker", "components": [{"type": "SfTarget", "prefab": "#Dot"}]},
                    {"name": "Spawner", "template": "templates/spawner.json"}]})"));
    auto r = SceneFile::loadDocument("inline.json", doc);
    ASSERT_TRUE(r.ok) << r.problems.front();
    // Loading only builds the objects; the caller activates each root before using them.
    for (GameObject* g : r.roots) Runtime::get().activateLoaded(g);
    auto* maker = GameObject::find("Maker")->getComponent<SfTarget>();
    ASSERT_TRUE(maker->prefab);
    GameObject* d = instantiate(maker->prefab);
    ASSERT_TRUE(d);
    EXPECT_EQ(d->getComponent<SfTarget>()->value, 4);
    EXPECT_EQ(d->getComponent<SfTarget>()->prefab.get(), maker->prefab.get()) << "one template per load";
    auto* sp = GameObject::find("Spawner")->getComponent<SfTarget>();
    ASSERT_TRUE(sp->prefab);
    GameObject* copy = instantiate(sp->prefab);
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->getComponent<SfTarget>()->label, "spawns copies of itself");
}

TEST_F(SceneFileTemplateTest, CloneOfALiveObjectRemapsInsideAndKeepsOutside) {
    GameObject* outside = GameObject::create("Outside");
    GameObject* orig = instantiate(crate());
    ASSERT_TRUE(orig);
    auto* t = orig->getComponent<SfTarget>();
    t->anchor = &outside->transform();
    t->list = {orig, outside};
    // Scene files may not set this run-time state, yet cloning a live object carries it over.
    t->counter = 5;
    // The disabled component and the inactive Lid check that the clone copies these flags as well.
    t->setEnabled(false);
    orig->transform().find("Lid")->gameObject().setActive(false);
    orig->transform().setPosition({4, 0, 0});

    GameObject* c = instantiate(orig);
    ASSERT_TRUE(c);
    auto* ct = c->getComponent<SfTarget>();
    GameObject* lid = &c->transform().find("Lid")->gameObject();
    EXPECT_NE(lid, &orig->transform().find("Lid")->gameObject());
    EXPECT_EQ(ct->peer.get(), lid->getComponent<SfTarget>());
    EXPECT_EQ(ct->other.get(), c);
    EXPECT_EQ(ct->anchor.get(), &outside->transform());
    ASSERT_EQ(ct->list.size(), 2u);
    // Within one list, the entry for the original becomes the clone while the entry for the
    // outside object stays as it was.
    EXPECT_EQ(ct->list[0].get(), c);
    EXPECT_EQ(ct->list[1].get(), outside);
    EXPECT_EQ(ct->value, 7);
    EXPECT_EQ(ct->counter, 5);
    EXPECT_FALSE(ct->enabled());
    EXPECT_FALSE(lid->activeSelf());
    EXPECT_EQ(lid->getComponent<SfTarget>()->peer.get(), ct);
    EXPECT_NEAR(c->transform().position().x, 4, 1e-5);
    EXPECT_EQ(c->tag, "Gift");

    // under a parent: local values, or the world pose
    GameObject* holder = GameObject::create("Holder");
    holder->transform().setPosition({100, 0, 0});
    // True keeps the local position, giving 100 + 4 = 104. False, used next, keeps the world
    // position at 4, which makes the local x -96.
    GameObject* local = instantiate(orig, &holder->transform(), true);
    EXPECT_NEAR(local->transform().position().x, 104, 1e-4);
    GameObject* world = instantiate(orig, &holder->transform(), false);
    EXPECT_NEAR(world->transform().position().x, 4, 1e-4);
    EXPECT_EQ(world->transform().parent(), &holder->transform());
}

TEST_F(SceneFileTemplateTest, ClonedRequirementsAreNotDoubled) {
    GameObject* g = GameObject::create("Cam");
    // Adding SfMain also creates the SfMover and SfCam it requires. Cloning meets the same rule
    // again, so the copy must fill those components rather than add a second pair.
    g->addComponent<SfMain>();
    g->getComponent<SfMover>()->speed = 6;
    GameObject* c = instantiate(g);
    EXPECT_EQ(c->getComponents<SfMover>().size(), 1u);
    EXPECT_EQ(c->getComponents<SfCam>().size(), 1u);
    EXPECT_FLOAT_EQ(c->getComponent<SfMover>()->speed, 6);
}
