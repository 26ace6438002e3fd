// A transform's structure version: bumped for it and every ancestor whenever an object or a
// component joins or leaves its subtree, and only then (caches of what a subtree holds rely on
// it, so a missed bump would leave them stale).
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/Log.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"

using namespace zen;

namespace {
struct StructureVersion : ::testing::Test {
    void TearDown() override { Runtime::get().reset(); }
};
}  // namespace

TEST_F(StructureVersion, BumpsUpTheChainOnEveryJoinOrLeaveAndOnNothingElse) {
    GameObject* root = GameObject::create("Root");
    GameObject* arm = GameObject::create("Arm", &root->transform());
    GameObject* other = GameObject::create("Other");
    Transform &r = root->transform(), &a = arm->transform(), &o = other->transform();

    struct Step {
        const char* what;
        std::function<void()> run;
        bool root, arm, other;  // whose version must change
    };
    GameObject* hand = nullptr;
    Step steps[] = {
        {"a child created under the arm", [&] { hand = GameObject::create("Hand", &a); }, true, true, false},
        {"a component added below", [&] { hand->addComponent<SpriteRenderer>(); }, true, true, false},
        {"moved, turned, scaled, hidden",
         [&] {
             hand->transform().setPosition({3, 4, 0});
             a.setLocalEulerAngles({0, 0, 30});
             r.setLocalScale({2, 2, 1});
             hand->setActive(false);
             hand->setActive(true);
         },
         false, false, false},
        {"moved under another parent", [&] { hand->transform().setParent(&o); }, true, true, true},
        {"back again", [&] { hand->transform().setParent(&a); }, true, true, true},
        {"its component destroyed",
         [&] {
             Runtime::get().destroy(hand->getComponent<SpriteRenderer>());
             Runtime::get().step();
         },
         true, true, false},
        {"the child destroyed",
         [&] {
             Runtime::get().destroy(hand);
             Runtime::get().step();
         },
         true, true, false},
    };
    for (const Step& s : steps) {
        uint64_t vr = r.structureVersion(), va = a.structureVersion(), vo = o.structureVersion();
        s.run();
        EXPECT_EQ(r.structureVersion() != vr, s.root) << s.what;
        EXPECT_EQ(a.structureVersion() != va, s.arm) << s.what;
        EXPECT_EQ(o.structureVersion() != vo, s.other) << s.what;
    }
}

// getComponent keeps its latest answers per object while the structure version stands: adding,
// destroying and asking for more classes than it keeps must still give the list's answer.
TEST_F(StructureVersion, ComponentLookupsFollowAddsAndRemovals) {
    GameObject* g = GameObject::create("Toy");
    GameObject* child = GameObject::create("Part", &g->transform());
    EXPECT_EQ(g->getComponent<SpriteRenderer>(), nullptr);
    EXPECT_EQ(g->getComponent<BoxCollider2D>(), nullptr);
    auto* sr = g->addComponent<SpriteRenderer>();
    EXPECT_EQ(g->getComponent<SpriteRenderer>(), sr);
    EXPECT_EQ(g->getComponent<Renderer>(), sr);  // a base class finds the first that is one
    EXPECT_EQ(g->getComponent<BoxCollider2D>(), nullptr);
    auto* box = g->addComponent<BoxCollider2D>();
    child->addComponent<CircleCollider2D>();   // only the subtree's version moves
    for (int round = 0; round < 3; ++round) {  // more classes than the lookups kept
        EXPECT_EQ(g->getComponent<Transform>(), &g->transform());
        EXPECT_EQ(g->getComponent<SpriteRenderer>(), sr);
        EXPECT_EQ(g->getComponent<Collider2D>(), box);
        EXPECT_EQ(g->getComponent<CircleCollider2D>(), nullptr);
        EXPECT_EQ(g->getComponent<BoxCollider2D>(), box);
        EXPECT_EQ(g->getComponent<Camera>(), nullptr);
    }
    Runtime::get().destroy(sr);
    Runtime::get().step();
    EXPECT_EQ(g->getComponent<SpriteRenderer>(), nullptr);
    EXPECT_EQ(g->getComponent<Renderer>(), nullptr);
    EXPECT_EQ(g->getComponent<BoxCollider2D>(), box);
    Runtime::get().destroy(box);
    Runtime::get().step();
    EXPECT_EQ(g->getComponent<Collider2D>(), nullptr);
}
