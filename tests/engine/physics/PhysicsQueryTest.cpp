#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/Runtime.h"

using namespace zen;

namespace {

struct PhysicsQueryTest : ::testing::Test {
    static BoxCollider2D* box(const char* name, Vec3 pos, Vec2 size, float zDeg = 0, Vec3 scale = {1, 1, 1}) {
        GameObject* g = GameObject::create(name);
        g->transform().setPosition(pos);
        g->transform().setEulerAngles({0, 0, zDeg});
        g->transform().setLocalScale(scale);
        auto* b = g->addComponent<BoxCollider2D>();
        b->size = size;
        return b;
    }
    static CircleCollider2D* circle(const char* name, Vec3 pos, float r) {
        GameObject* g = GameObject::create(name);
        g->transform().setPosition(pos);
        auto* c = g->addComponent<CircleCollider2D>();
        c->radius = r;
        return c;
    }
    static std::vector<std::string> names(const std::vector<Collider2D*>& cs) {
        std::vector<std::string> out;
        for (Collider2D* c : cs) out.push_back(c->name());
        return out;
    }
    static std::vector<std::string> names(const std::vector<RaycastHit2D>& hs) {
        std::vector<std::string> out;
        for (const RaycastHit2D& h : hs) out.push_back(h.collider->name());
        return out;
    }
};

TEST_F(PhysicsQueryTest, OverlapCircleIsExactForRotatedAndScaledShapes) {
    // A 2x2 box turned 45 degrees: its corner region near (0.9, 0.9) is empty although the AABB covers it.
    box("Diamond", {0, 0, 0}, {2, 2}, 45);
    // A unit box scaled 4x along x reaches to x = 2.
    box("Wide", {10, 0, 0}, {1, 1}, 0, {4, 1, 1});
    struct Case {
        Vec2 p;
        float r;
        std::vector<std::string> want;
    } cases[] = {
        {{0.9f, 0.9f}, 0.1f, {}},        // inside the AABB, outside the diamond
        {{0, 1.4f}, 0.1f, {"Diamond"}},  // near the top tip (at 1.414)
        {{0, 1.6f}, 0.1f, {}},          {{11.9f, 0}, 0.05f, {"Wide"}},  // scale stretched the box
        {{12.2f, 0}, 0.1f, {}},         {{12.05f, 0}, 0.1f, {"Wide"}},  // the circle reaches the edge
    };
    for (const Case& c : cases)
        EXPECT_EQ(names(Physics2D::overlapCircleAll(c.p, c.r)), c.want) << c.p.x << "," << c.p.y;
}

TEST_F(PhysicsQueryTest, FollowsTransformChangesParentsAndProjectedRotation) {
    GameObject* parent = GameObject::create("Parent");
    auto* child = box("Child", {0, 0, 0}, {1, 1});
    child->transform().setParent(&parent->transform(), false);
    EXPECT_EQ(Physics2D::overlapPoint({0, 0}), child);
    parent->transform().setPosition({5, 0, 0});  // moved by hand, no step in between
    EXPECT_EQ(Physics2D::overlapPoint({0, 0}), nullptr);
    EXPECT_EQ(Physics2D::overlapPoint({5.4f, 0}), child);
    parent->transform().setLocalScale({2, 2, 1});
    EXPECT_EQ(Physics2D::overlapPoint({5.9f, 0.9f}), child);
    // Turned 60 degrees about y the box looks half as wide.
    parent->transform().setEulerAngles({0, 60, 0});
    EXPECT_EQ(Physics2D::overlapPoint({5.9f, 0}), nullptr);
    EXPECT_EQ(Physics2D::overlapPoint({5.4f, 0.9f}), child);
    Bounds b = child->bounds();
    EXPECT_NEAR(b.extents.x, 0.5f, 1e-4f);
    EXPECT_NEAR(b.extents.y, 1.0f, 1e-4f);
    // Edge-on it has no area and is found nowhere.
    parent->transform().setEulerAngles({0, 90, 0});
    EXPECT_EQ(Physics2D::overlapCircle({5, 0}, 0.5f), nullptr);
}

TEST_F(PhysicsQueryTest, MasksTriggersDisabledAndInactive) {
    auto* a = box("A", {0, 0, 0}, {1, 1});
    auto* t = box("Trigger", {0, 0, 0}, {1, 1});
    t->isTrigger = true;
    auto* off = box("Off", {0, 0, 0}, {1, 1});
    auto* gone = box("Inactive", {0, 0, 0}, {1, 1});
    a->gameObject().layer = 3;
    off->setEnabled(false);
    gone->gameObject().setActive(false);
    EXPECT_EQ(names(Physics2D::overlapCircleAll({0, 0}, 0.1f)), (std::vector<std::string>{"A", "Trigger"}));
    LayerMask only3{1u << 3};
    EXPECT_EQ(names(Physics2D::overlapCircleAll({0, 0}, 0.1f, only3)), (std::vector<std::string>{"A"}));
    EXPECT_EQ(names(Physics2D::overlapCircleAll({0, 0}, 0.1f, LayerMask::none())),
              std::vector<std::string>{});
    off->setEnabled(true);
    gone->gameObject().setActive(true);
    EXPECT_EQ(names(Physics2D::overlapCircleAll({0, 0}, 0.1f)),
              (std::vector<std::string>{"A", "Trigger", "Off", "Inactive"}));
    Runtime::get().destroy(&a->gameObject());
    Runtime::get().step();
    EXPECT_EQ(names(Physics2D::overlapCircleAll({0, 0}, 0.1f)),
              (std::vector<std::string>{"Trigger", "Off", "Inactive"}));
}

TEST_F(PhysicsQueryTest, OverlapOrderIsDistanceThenCreation) {
    circle("Far", {0.55f, 0, 0}, 0.5f);     // 0.05 from the point
    box("Containing2", {0, 0, 0}, {1, 1});  // contains it
    circle("Near", {0.52f, 0, 0}, 0.5f);    // 0.02 from the point
    box("Containing1", {0.2f, 0, 0}, {1, 1});
    EXPECT_EQ(names(Physics2D::overlapCircleAll({0, 0}, 0.1f)),
              (std::vector<std::string>{"Containing2", "Containing1", "Near", "Far"}));
    EXPECT_EQ(Physics2D::overlapCircle({0, 0}, 0.1f)->name(), "Containing2");
}

TEST_F(PhysicsQueryTest, RaycastAllStartInsideFirstThenByDistance) {
    box("Start", {0, 0, 0}, {2, 2});
    box("Ground", {0, -10, 0}, {10, 1});
    circle("Ball", {0, -4, 0}, 0.5f);
    box("Side", {3, -4, 0}, {1, 1});  // off the ray
    auto t = box("TriggerArea", {0, -6, 0}, {1, 1});
    t->isTrigger = true;
    auto hits = Physics2D::raycastAll({0, 0}, {0, -1});
    ASSERT_EQ(names(hits), (std::vector<std::string>{"Start", "Ball", "TriggerArea", "Ground"}));
    EXPECT_EQ(hits[0].distance, 0);
    EXPECT_NEAR(hits[1].distance, 3.5f, 1e-4f);
    EXPECT_NEAR(hits[1].point.y, -3.5f, 1e-4f);
    EXPECT_NEAR(hits[1].normal.y, 1.0f, 1e-4f);
    EXPECT_NEAR(hits[2].distance, 5.5f, 1e-4f);
    EXPECT_NEAR(hits[3].distance, 9.5f, 1e-4f);
    // A bounded ray stops short; the first hit is the start collider.
    EXPECT_EQ(names(Physics2D::raycastAll({0, 0}, {0, -1}, 5)), (std::vector<std::string>{"Start", "Ball"}));
    EXPECT_EQ(Physics2D::raycast({0, 0}, {0, -1}).collider->name(), "Start");
    EXPECT_FALSE(Physics2D::raycast({0, 0}, {0, 0}));
}

TEST_F(PhysicsQueryTest, UnboundedDownwardRayHitsFarGroundPrecisely) {
    box("Ground", {0, -5000, 0}, {100, 2});
    auto hits = Physics2D::raycastAll({0.3f, 7}, {0, -1});
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_NEAR(hits[0].distance, 5006.0f, 0.01f);
    EXPECT_EQ(Physics2D::raycastAll({0.3f, 7}, {0, 1}).size(), 0u);
    EXPECT_EQ(Physics2D::raycastAll({0.3f, 7}, {0, -1}, 100).size(), 0u);
}

TEST_F(PhysicsQueryTest, ConcavePolygonIsDecomposedAndExact) {
    GameObject* g = GameObject::create("U");
    auto* p = g->addComponent<PolygonCollider2D>();
    // A U shape 3 wide, 3 tall, with a 1x2 notch from the top.
    p->points = {{0, 0}, {3, 0}, {3, 3}, {2, 3}, {2, 1}, {1, 1}, {1, 3}, {0, 3}};
    EXPECT_EQ(Physics2D::overlapPoint({0.5f, 2.5f}), p);
    EXPECT_EQ(Physics2D::overlapPoint({2.5f, 2.5f}), p);
    EXPECT_EQ(Physics2D::overlapPoint({1.5f, 0.5f}), p);
    EXPECT_EQ(Physics2D::overlapPoint({1.5f, 2.0f}), nullptr);  // in the notch
    // A ray down the notch enters at the notch floor (reported once although it has several pieces).
    auto hits = Physics2D::raycastAll({1.5f, 5}, {0, -1});
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_NEAR(hits[0].distance, 4.0f, 1e-4f);

    std::vector<std::vector<Vec2>> pieces;
    std::vector<Vec2> star;
    for (int i = 0; i < 20; ++i) {
        float a = i * kPi / 10, r = i % 2 ? 1.0f : 3.0f;
        star.push_back({r * std::cos(a), r * std::sin(a)});
    }
    EXPECT_TRUE(PolygonCollider2D::decompose(star, 8, pieces));
    float area = 0;
    for (auto& piece : pieces) {
        EXPECT_GE(piece.size(), 3u);
        EXPECT_LE(piece.size(), 8u);
        for (size_t i = 0; i < piece.size(); ++i) {
            Vec2 a = piece[i], b = piece[(i + 1) % piece.size()], c = piece[(i + 2) % piece.size()];
            EXPECT_GE((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x), -1e-5f);  // convex, CCW
            area += a.x * b.y - b.x * a.y;
        }
    }
    float starArea = 0;
    for (size_t i = 0; i < star.size(); ++i) {
        Vec2 a = star[i], b = star[(i + 1) % star.size()];
        starArea += a.x * b.y - b.x * a.y;
    }
    EXPECT_NEAR(area, starArea, 1e-3f);
    // Degenerate and crossing outlines are refused.
    EXPECT_FALSE(PolygonCollider2D::decompose({{0, 0}, {1, 1}, {2, 2}}, 8, pieces));
    EXPECT_FALSE(PolygonCollider2D::decompose({{0, 0}, {1, 0}}, 8, pieces));
}

TEST_F(PhysicsQueryTest, RigidbodyFallsOntoGroundAndWritesBack) {
    box("Ground", {0, -5, 0}, {20, 1});
    GameObject* g = GameObject::create("Crate");
    g->transform().setPosition({0, 0, 2});
    g->addComponent<BoxCollider2D>()->size = {1, 1};
    auto* rb = g->addComponent<Rigidbody2D>();
    // First 0.5 s free fall: y = -g t^2 / 2 (semi-implicit Euler runs a little ahead).
    Runtime::get().advance(0.5);
    EXPECT_NEAR(g->transform().position().y, -0.5f * 9.81f * 0.25f, 0.08f);
    EXPECT_NEAR(rb->velocity.y, -9.81f * 0.5f, 0.2f);
    EXPECT_EQ(g->transform().position().z, 2);
    Runtime::get().advance(3);
    EXPECT_NEAR(g->transform().position().y, -4.0f, 0.05f);  // resting on top of the ground
    EXPECT_EQ(Physics2D::overlapPoint({0, -4}), g->getComponent<BoxCollider2D>());
    // A hand move teleports it; an impulse sets it moving.
    g->transform().setPosition({10, 10, 2});
    rb->gravityScale = 0;
    rb->velocity = {0, 0};
    rb->addForce({2, 0}, ForceMode2D::Impulse);  // mass 1: 2 units per second
    Runtime::get().advance(1);
    EXPECT_NEAR(g->transform().position().x, 12, 0.05f);
    EXPECT_NEAR(g->transform().position().y, 10, 1e-3f);
    EXPECT_NEAR(rb->velocity.x, 2, 1e-3f);
}

TEST_F(PhysicsQueryTest, KinematicAndStaticBodies) {
    GameObject* k = GameObject::create("Kinematic");
    auto* rb = k->addComponent<Rigidbody2D>();
    rb->bodyType = RigidbodyType2D::Kinematic;
    rb->velocity = {1, 0};
    GameObject* s = GameObject::create("Static");
    s->addComponent<Rigidbody2D>()->bodyType = RigidbodyType2D::Static;
    Runtime::get().advance(1);
    EXPECT_NEAR(k->transform().position().x, 1, 0.02f);
    EXPECT_NEAR(k->transform().position().y, 0, 1e-6f);
    EXPECT_EQ(s->transform().position(), (Vec3{0, 0, 0}));
}

}  // namespace

// A collider without a rigidbody rides a body of its own: moving or turning its object moves that
// body (the fixture stays, queries find it at the new place); a new scale rebuilds the fixture;
// leaving the world takes the body with it.
TEST_F(PhysicsQueryTest, TransformDrivenColliderMovesItsOwnBody) {
    BoxCollider2D* a = box("A", {0, 0, 0}, {1, 1});
    box("B", {5, 0, 0}, {1, 1});
    Physics2D::syncTransforms();
    b2World& w = PhysicsWorld::get().world();
    EXPECT_EQ(w.GetBodyCount(), 2);
    auto fixtureOf = [&](const char* name) -> b2Fixture* {
        for (b2Body* b = w.GetBodyList(); b; b = b->GetNext())
            for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext())
                if (reinterpret_cast<Collider2D*>(f->GetUserData().pointer)->name() == name) return f;
        return nullptr;
    };
    const b2Fixture* before = fixtureOf("A");
    Transform& t = a->transform();
    t.setPosition({20, 3, 0});
    t.setEulerAngles({0, 0, 45});
    EXPECT_EQ(names(Physics2D::overlapPointAll({20, 3.65f})), std::vector<std::string>{"A"});  // a corner
    EXPECT_EQ(fixtureOf("A"), before);
    EXPECT_EQ(fixtureOf("A")->GetBody()->GetType(), b2_kinematicBody);
    EXPECT_EQ(fixtureOf("B")->GetBody()->GetType(), b2_staticBody);
    EXPECT_TRUE(names(Physics2D::overlapPointAll({0, 0})).empty());
    t.setLocalScale({3, 1, 1});
    EXPECT_EQ(names(Physics2D::overlapPointAll({21, 4})), std::vector<std::string>{"A"});
    a->setEnabled(false);
    Physics2D::syncTransforms();
    EXPECT_EQ(w.GetBodyCount(), 1);
    EXPECT_EQ(fixtureOf("A"), nullptr);
}
