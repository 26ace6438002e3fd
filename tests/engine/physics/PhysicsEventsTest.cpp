/*
 * Checks trigger and pointer events by letting listener components append strings to one shared
 * list and comparing that list with what the geometry calls for. A test places objects, runs a
 * fixed step through physicsStep, which empties the list first, and then reads what that step
 * produced. The small tests compare exact order, while the randomized ones keep a running set of
 * pairs and match it against a brute-force overlap check. The pointer tests add a camera with a
 * simple pixel scale and feed input through the runtime or call PointerEvents directly.
 */
#include <box2d/b2_circle_shape.h>
#include <box2d/b2_distance.h>
#include <box2d/b2_polygon_shape.h>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <set>

#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "engine/core/ProjectSettings.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/ClassBinding.h"
#include "engine/scene/Runtime.h"
#include "engine/ui/PointerEvents.h"

using namespace zen;

namespace {

// Entries read "self.kind.other" for triggers and "self.kind" for pointers. Tests split them at
// the first two dots, so a listener's name must not contain a dot.
std::vector<std::string> events;

// The first name is the object that hears and the last is that of the collider met. They can
// differ for one body: a rigidbody's object hears as Body while its child collider is reported as
// Part.
class Listener : public Behaviour {
    ZEN_COMPONENT(Listener, Behaviour)
  public:
    void onTriggerEnter2D(Collider2D& o) override { events.push_back(name() + ".enter." + o.name()); }
    void onTriggerStay2D(Collider2D& o) override { events.push_back(name() + ".stay." + o.name()); }
    void onTriggerExit2D(Collider2D& o) override { events.push_back(name() + ".exit." + o.name()); }
    void onPointerDown() override { events.push_back(name() + ".down"); }
    void onPointerUp() override { events.push_back(name() + ".up"); }
    void onPointerDrag() override { events.push_back(name() + ".drag"); }
};
ZEN_DEFINE_CLASS(Listener) {}

struct PhysicsEventsTest : ::testing::Test {
    void SetUp() override { events.clear(); }
    // Without a rigidbody the box follows its transform. All boxes made here are one unit wide and
    // high, so two of them overlap when their centres are less than 1 apart on both axes; the
    // expected pairs below rely on that.
    static BoxCollider2D* box(const char* name, Vec2 pos, bool trigger = false) {
        GameObject* g = GameObject::create(name);
        g->transform().setPosition(pos);
        auto* b = g->addComponent<BoxCollider2D>();
        b->size = {1, 1};
        b->isTrigger = trigger;
        g->addComponent<Listener>();
        return b;
    }
    // One fixed physics step (50 Hz) and the frame around it.
    static void physicsStep() {
        // Drops whatever was recorded since the last step, so events raised at once by a disable
        // or a deactivation must be checked before calling this.
        events.clear();
        Runtime::get().step(Runtime::get().physicsStep);
    }
};

TEST_F(PhysicsEventsTest, HandMovedTriggerEntersStaysExits) {
    auto* zone = box("Zone", {0, 0}, true);
    auto* item = box("Item", {5, 0});  // no bodies anywhere: both transform-driven
    physicsStep();
    EXPECT_TRUE(events.empty());
    // The centres are now 0.5 apart, less than the unit width, so the boxes overlap. At 3 they are
    // clear again.
    item->transform().setPosition({0.5f, 0, 0});
    physicsStep();
    EXPECT_EQ(events, (std::vector<std::string>{"Zone.enter.Item", "Item.enter.Zone"}));
    physicsStep();
    EXPECT_EQ(events, (std::vector<std::string>{"Zone.stay.Item", "Item.stay.Zone"}));
    item->transform().setPosition({3, 0, 0});
    physicsStep();
    EXPECT_EQ(events, (std::vector<std::string>{"Zone.exit.Item", "Item.exit.Zone"}));
    physicsStep();
    EXPECT_TRUE(events.empty());
    (void)zone;
}

// A and B overlap by 0.8 but neither is a trigger. Self has a trigger circle over its own box, but
// both belong to one object. The second step would bring out a stay if a pair had been formed
// silently.
TEST_F(PhysicsEventsTest, NonTriggerPairsAndSameObjectPairsAreSilent) {
    box("A", {0, 0});
    box("B", {0.2f, 0});
    auto* self = box("Self", {10, 0});
    auto* second = self->gameObject().addComponent<CircleCollider2D>();
    second->isTrigger = true;
    physicsStep();
    physicsStep();
    EXPECT_TRUE(events.empty());
}

TEST_F(PhysicsEventsTest, ExitOnDisableDeactivateAndDestroy) {
    box("Zone", {0, 0}, true);
    auto* a = box("A", {0.1f, 0});
    auto* b = box("B", {-0.1f, 0});
    auto* c = box("C", {0, 0.1f});
    physicsStep();
    // Zone meets three boxes and both sides hear each meeting, which makes 6. A, B and C overlap
    // one another too, but they are not triggers and add nothing.
    ASSERT_EQ(events.size(), 6u);
    // Disabled collider: both sides hear the exit at once.
    events.clear();
    a->setEnabled(false);
    EXPECT_EQ(events, (std::vector<std::string>{"Zone.exit.A", "A.exit.Zone"}));
    // Deactivated object: only the other side.
    events.clear();
    b->gameObject().setActive(false);
    EXPECT_EQ(events, (std::vector<std::string>{"Zone.exit.B"}));
    // Destroyed object: the other side, when the destruction happens.
    events.clear();
    // Destruction is deferred to the end of the frame, so nothing may be heard from the call
    // itself.
    Runtime::get().destroy(&c->gameObject());
    EXPECT_TRUE(events.empty());
    // A frame of 0.001 s is much shorter than the 0.02 s physics step, so the exit has to come
    // from the destruction and not from a new overlap pass.
    Runtime::get().step(0.001f);
    EXPECT_EQ(events, (std::vector<std::string>{"Zone.exit.C"}));
    // Re-enabled: a fresh enter.
    physicsStep();
    // The step before this one ran with A still disabled, so the pair is gone and enabling starts
    // a new one with an enter, not a stay.
    a->setEnabled(true);
    physicsStep();
    EXPECT_EQ(events, (std::vector<std::string>{"Zone.enter.A", "A.enter.Zone"}));
}

// The zone spans -2.5 to -1.5 in height and the circle has radius 0.25, so contact begins when the
// centre has fallen to about -1.25 and ends below -2.75.
TEST_F(PhysicsEventsTest, FallingBodyEntersTriggerAndRigidbodyObjectHears) {
    box("Zone", {0, -2}, true);
    GameObject* body = GameObject::create("Body");
    body->addComponent<Rigidbody2D>();
    body->addComponent<Listener>();
    GameObject* part = GameObject::create("Part", &body->transform());
    part->addComponent<CircleCollider2D>()->radius = 0.25f;
    std::vector<std::string> all;
    for (int i = 0; i < 60; ++i) {
        physicsStep();
        // Each step clears the shared list, so the whole fall is gathered here.
        all.insert(all.end(), events.begin(), events.end());
    }
    ASSERT_FALSE(all.empty());
    EXPECT_EQ(all[0], "Zone.enter.Part");
    EXPECT_EQ(all[1], "Body.enter.Zone");  // the body's object hears for its child collider
    EXPECT_NE(std::find(all.begin(), all.end(), "Zone.exit.Part"), all.end());
}

// Trigger pairs are carried over between colliders that did not move; with a few colliders moved
// at a time the pairs the events describe must still be exactly the overlapping ones.
TEST_F(PhysicsEventsTest, PairsFollowGeometryWhileSomeCollidersMove) {
    std::vector<BoxCollider2D*> boxes;
    for (int i = 0; i < 24; ++i) {
        std::string name = "B" + std::to_string(i);
        boxes.push_back(box(
            name.c_str(), {0.3f * static_cast<float>(i % 8), 0.3f * static_cast<float>(i / 8)}, i % 2 == 0));
    }
    // one trigger sits on a static body, moved by hand (the body is teleported, fixtures stay)
    boxes[4]->gameObject().addComponent<Rigidbody2D>()->bodyType = RigidbodyType2D::Static;
    // Holds ordered (listener, other) entries, so one overlap counts as two. It lives across
    // frames: an enter adds an entry, an exit removes it, and nothing else changes it.
    std::set<std::pair<std::string, std::string>> pairs;  // from the events, per listener
    // A fixed seed gives the same moves on each run, so a failing frame number can be reproduced.
    uint32_t seed = 7;
    auto next = [&seed](int n) {
        // Unsigned overflow simply wraps. The low 8 bits are dropped because the low bits of such
        // a generator repeat with short periods.
        seed = seed * 1664525u + 1013904223u;
        return static_cast<int>((seed >> 8) % static_cast<uint32_t>(n));
    };
    for (int frame = 0; frame < 120; ++frame) {
        for (int k = 0; k < 3; ++k)  // grid steps of 0.3: never exactly touching
            boxes[static_cast<size_t>(next(24))]->transform().setPosition(
                {0.3f * static_cast<float>(next(10)), 0.3f * static_cast<float>(next(6)), 0});
        physicsStep();
        // What was heard in this step alone, as an enter or a stay, in contrast to the lasting set
        // above.
        std::set<std::pair<std::string, std::string>> heard;
        for (const std::string& e : events) {
            // For "B3.enter.B12" the dots are at 2 and 8, which gives "B3", the 5 characters
            // "enter", and "B12".
            size_t d1 = e.find('.'), d2 = e.find('.', d1 + 1);
            std::string self = e.substr(0, d1), kind = e.substr(d1 + 1, d2 - d1 - 1),
                        other = e.substr(d2 + 1);
            auto key = std::make_pair(self, other);
            if (kind == "enter") {
                // A failed insert means an enter for a pair that already stands.
                EXPECT_TRUE(pairs.insert(key).second) << frame << " " << e;
            }
            if (kind == "exit") {
                // Erasing nothing means an exit for a pair that was never entered or had already
                // ended.
                EXPECT_EQ(pairs.erase(key), 1u) << frame << " " << e;
            }
            if (kind == "stay") {
                EXPECT_TRUE(pairs.count(key)) << frame << " " << e;
            }
            if (kind != "exit") {
                EXPECT_TRUE(heard.insert(key).second) << frame << " twice: " << e;
            }
        }
        std::set<std::pair<std::string, std::string>> expected;
        for (BoxCollider2D* a : boxes)
            for (BoxCollider2D* b : boxes) {
                // Both orders of a pair are visited, matching the two listeners. One trigger of
                // the two is enough.
                if (a == b || !(a->isTrigger || b->isTrigger)) continue;
                Vec3 d = a->transform().position() - b->transform().position();
                // On the 0.3 grid, three steps make 0.9 and overlap while four make 1.2 and do
                // not, so rounding cannot change the answer.
                if (std::fabs(d.x) < 1 && std::fabs(d.y) < 1) expected.insert({a->name(), b->name()});
            }
        // Stops at the first mismatch, because a wrong set would carry over and make later frames
        // fail as well.
        ASSERT_EQ(pairs, expected) << "frame " << frame;
        EXPECT_EQ(heard, expected) << "frame " << frame;  // every pair heard once per step
    }
}

// Small moves (most stay near where the candidates were last looked up), jumps, trigger flags
// flipped, colliders disabled and enabled again and static bodies put under colliders and taken
// away, against the pairs the geometry gives.
TEST_F(PhysicsEventsTest, PairsFollowSmallMovesFlagFlipsDisabledCollidersAndBodies) {
    std::vector<BoxCollider2D*> boxes;
    // The test's own record of positions, updated with each move, so the expected pairs do not
    // depend on reading transforms back.
    std::vector<Vec2> at;
    for (int i = 0; i < 24; ++i) {
        std::string name = "B" + std::to_string(i);
        // a different fraction per box on both axes: two boxes are never exactly touching
        at.push_back({0.6f * static_cast<float>(i % 6) + 0.0037f * static_cast<float>(i),
                      0.6f * static_cast<float>(i / 6) + 0.0029f * static_cast<float>(i)});
        boxes.push_back(box(name.c_str(), at.back(), i % 3 == 0));
    }
    std::set<std::pair<std::string, std::string>> pairs;
    // Applies the recorded events to the pairs and then empties the list, so no event is counted
    // twice. A null second argument means the events came from between steps, where the
    // once-per-step rule does not apply.
    auto hear = [&](int frame, std::set<std::pair<std::string, std::string>>* heard) {
        for (const std::string& e : events) {
            size_t d1 = e.find('.'), d2 = e.find('.', d1 + 1);
            std::string self = e.substr(0, d1), kind = e.substr(d1 + 1, d2 - d1 - 1),
                        other = e.substr(d2 + 1);
            auto key = std::make_pair(self, other);
            if (kind == "enter") {
                EXPECT_TRUE(pairs.insert(key).second) << frame << " " << e;
            }
            if (kind == "exit") {
                EXPECT_EQ(pairs.erase(key), 1u) << frame << " " << e;
            }
            if (kind == "stay") {
                EXPECT_TRUE(pairs.count(key)) << frame << " " << e;
            }
            if (kind != "exit" && heard) {
                EXPECT_TRUE(heard->insert(key).second) << frame << " twice: " << e;
            }
        }
        events.clear();
    };
    uint32_t seed = 11;
    auto next = [&seed](int n) {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<int>((seed >> 8) % static_cast<uint32_t>(n));
    };
    for (int frame = 0; frame < 200; ++frame) {
        for (int k = 0; k < 5; ++k) {
            size_t i = static_cast<size_t>(next(24));
            // Each axis moves by -0.05, 0 or 0.05. Every box thereby keeps its own small fraction,
            // which stops edges from lining up exactly.
            Vec2 step{0.05f * static_cast<float>(next(3) - 1), 0.05f * static_cast<float>(next(3) - 1)};
            at[i] = at[i] + step;
            boxes[i]->transform().setPosition(at[i]);
        }
        if (frame % 5 == 0) {
            size_t i = static_cast<size_t>(next(24));
            // Jumps by up to 1.2 on each axis, which is more than a box's width and so can break
            // or form pairs in a single frame.
            at[i] = {at[i].x + 0.6f * static_cast<float>(next(5) - 2),
                     at[i].y + 0.6f * static_cast<float>(next(5) - 2)};
            boxes[i]->transform().setPosition(at[i]);
        }
        if (frame % 7 == 0) {
            BoxCollider2D* b = boxes[static_cast<size_t>(next(24))];
            // Changes which pairs count without moving anything: two overlapping boxes may gain or
            // lose their only trigger.
            b->isTrigger = !b->isTrigger;
        }
        if (frame % 9 == 0) {
            BoxCollider2D* b = boxes[static_cast<size_t>(next(24))];
            b->setEnabled(!b->enabled());  // a disable ends its pairs at once
        }
        if (frame % 11 == 0) {  // a collider on a body leaves the transform-driven ones and comes back
            GameObject& g = boxes[static_cast<size_t>(next(24))]->gameObject();
            // A body found here is removed and otherwise a static one is added, so repeated picks
            // switch the same object back and forth. The removal is deferred, so the body is still
            // there when the step begins.
            if (auto* rb = g.getComponent<Rigidbody2D>())
                Runtime::get().destroy(rb);
            else
                g.addComponent<Rigidbody2D>()->bodyType = RigidbodyType2D::Static;
        }
        // Exits raised at once by a disable must reach the pairs before the step, or an enter or
        // stay in that step would be judged against an outdated set.
        hear(frame, nullptr);
        Runtime::get().step(Runtime::get().physicsStep);
        std::set<std::pair<std::string, std::string>> heard;
        hear(frame, &heard);
        std::set<std::pair<std::string, std::string>> expected;
        for (size_t a = 0; a < boxes.size(); ++a)
            for (size_t b = 0; b < boxes.size(); ++b) {
                BoxCollider2D *x = boxes[a], *y = boxes[b];
                // Flags and enabled states are read live, since the changes above alter them; a
                // disabled box belongs to no pair even where it overlaps.
                if (a == b || !x->enabled() || !y->enabled() || !(x->isTrigger || y->isTrigger)) continue;
                Vec2 d = at[a] - at[b];
                if (std::fabs(d.x) < 1 && std::fabs(d.y) < 1) expected.insert({x->name(), y->name()});
            }
        ASSERT_EQ(pairs, expected) << "frame " << frame;
        EXPECT_EQ(heard, expected) << "frame " << frame;
    }
}

// Turned boxes and circles, placed at random, plus boxes that exactly touch, just miss and just
// overlap: the pairs are those Box2D's own overlap test finds.
TEST_F(PhysicsEventsTest, TurnedAndTouchingShapesPairAsBox2DSeesThem) {
    // Keeps the engine's collider together with a bare Box2D shape and transform of the same
    // geometry, so that the reference answer is computed without the engine.
    struct Shape {
        Collider2D* c;
        b2PolygonShape poly;
        b2CircleShape circle;
        bool round;
        b2Transform xf;
    };
    std::vector<Shape> shapes;
    auto add = [&](Vec2 pos, float angle, Vec2 size, float radius) {
        std::string name = "S" + std::to_string(shapes.size());
        GameObject* g = GameObject::create(name);
        g->transform().setPosition(pos);
        g->transform().setRotation(Quat::euler(0, 0, angle));
        g->addComponent<Listener>();
        Shape s{};
        // A positive radius selects the circle and the size is then ignored. Zero selects the box.
        s.round = radius > 0;
        if (s.round) {
            auto* c = g->addComponent<CircleCollider2D>();
            c->radius = radius;
            s.c = c;
            s.circle.m_radius = radius;
        } else {
            auto* b = g->addComponent<BoxCollider2D>();
            b->size = size;
            s.c = b;
            // Box2D takes half extents: a 1 by 1 box is set with 0.5 and 0.5.
            s.poly.SetAsBox(size.x / 2, size.y / 2);
        }
        s.c->isTrigger = true;
        // Box2D wants radians, while the angle given to the engine's rotation above is in degrees.
        s.xf.Set(b2Vec2(pos.x, pos.y), angle * kDeg2Rad);
        shapes.push_back(s);
    };
    uint32_t seed = 5;
    auto unit = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        // The shift leaves 24 bits, which a float holds exactly, so dividing by 2^24 gives a value
        // from 0 up to but not including 1.
        return static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
    };
    for (int i = 0; i < 60; ++i)
        add({6 * unit(), 6 * unit()}, 90 * unit(), {0.3f + 1.2f * unit(), 0.3f + 1.2f * unit()},
            i % 6 == 0 ? 0.2f + 0.5f * unit() : 0);
    for (float gap : {0.0f, 1e-3f, -1e-3f}) {  // side by side, away from the others
        // With 60 scattered shapes already placed the rows fall at 200, 206 and 212, far from the
        // scatter, which stays between 0 and 6.
        float y = 20 + 3 * static_cast<float>(shapes.size());
        add({20, y}, 0, {1, 1}, 0);
        add({21 + gap, y}, 0, {1, 1}, 0);
    }
    physicsStep();
    std::set<std::pair<std::string, std::string>> heard, expected;
    for (const std::string& e : events) {
        size_t d1 = e.find('.'), d2 = e.find('.', d1 + 1);
        // This is the first step for these shapes, so nothing but an enter can be right.
        EXPECT_EQ(e.substr(d1 + 1, d2 - d1 - 1), "enter") << e;
        heard.insert({e.substr(0, d1), e.substr(d2 + 1)});
    }
    // Box2D's distance between the bare shapes (without the skin its polygons carry for contacts),
    // against its own "touching" threshold.
    auto proxy = [](const Shape& s) {
        // The polygon gets radius 0 to leave out its skin. A circle is one point plus its radius,
        // which counts because useRadii is set below.
        b2DistanceProxy p;
        if (s.round)
            p.Set(&s.circle.m_p, 1, s.circle.m_radius);
        else
            p.Set(s.poly.m_vertices, s.poly.m_count, 0);
        return p;
    };
    for (const Shape& a : shapes)
        for (const Shape& b : shapes) {
            if (&a == &b) continue;
            b2DistanceInput in;
            in.proxyA = proxy(a);
            in.proxyB = proxy(b);
            in.transformA = a.xf;
            in.transformB = b.xf;
            in.useRadii = true;
            b2SimplexCache cache;
            // Box2D reads this count on entry; zero tells it to start afresh instead of reusing an
            // earlier result.
            cache.count = 0;
            b2DistanceOutput out;
            b2Distance(&out, &cache, &in);
            if (out.distance < 10 * b2_epsilon) expected.insert({a.c->name(), b.c->name()});
        }
    // Guards against an empty comparison: two empty sets would also be equal.
    EXPECT_GT(expected.size(), 40u);               // the scatter has plenty of pairs
    EXPECT_TRUE(expected.count({"S60", "S61"}));   // touching
    EXPECT_FALSE(expected.count({"S62", "S63"}));  // a millimetre apart
    EXPECT_EQ(heard, expected);
}

// Adds a Listener to the object of what it meets, once: the other side starts to listen in the
// middle of the pass.
class Recruiter : public Behaviour {
    ZEN_COMPONENT(Recruiter, Behaviour)
  public:
    void onTriggerStay2D(Collider2D& o) override {
        events.push_back(name() + ".stay." + o.name());
        // Checks first, so later stays do not add a second listener that would record each event
        // twice.
        if (!o.gameObject().getComponent<Listener>()) o.gameObject().addComponent<Listener>();
    }
};
ZEN_DEFINE_CLASS(Recruiter) {}

TEST_F(PhysicsEventsTest, ListenersThatComeAndGoBesideAStandingPairAreHeard) {
    // Both boxes are triggers but carry no listener, so the pair can form with nobody to hear its
    // enter.
    auto quiet = [](const char* name, Vec2 pos) {
        GameObject* g = GameObject::create(name);
        g->transform().setPosition(pos);
        auto* b = g->addComponent<BoxCollider2D>();
        b->size = {1, 1};
        b->isTrigger = true;
        return g;
    };
    GameObject* a = quiet("A", {0, 0});
    GameObject* b = quiet("B", {0.5f, 0});
    // The pair begins here, unheard. This is why a listener added afterwards gets a stay and not
    // an enter.
    physicsStep();
    EXPECT_TRUE(events.empty());
    auto* heard = b->addComponent<Listener>();  // the pair stands: it hears a stay
    physicsStep();
    EXPECT_EQ(events, (std::vector<std::string>{"B.stay.A"}));
    Runtime::get().destroy(heard);  // gone at the end of this frame, after its step
    physicsStep();
    EXPECT_EQ(events, (std::vector<std::string>{"B.stay.A"}));
    physicsStep();
    EXPECT_TRUE(events.empty());
    // A's call gives B a listener; B hears in the same pass, after A.
    a->addComponent<Recruiter>();
    // A's stay is recorded before it adds the listener, and B is then told in the same step. The
    // next step gives the same two entries, showing that B was not given another listener.
    physicsStep();
    EXPECT_EQ(events, (std::vector<std::string>{"A.stay.B", "B.stay.A"}));
    physicsStep();
    EXPECT_EQ(events, (std::vector<std::string>{"A.stay.B", "B.stay.A"}));
}

struct PointerTest : PhysicsEventsTest {
    Camera* cam = nullptr;
    void SetUp() override {
        // The override hides the base version, so it has to be called to clear the events.
        PhysicsEventsTest::SetUp();
        Screen::set(1000, 1000);
        GameObject* c = GameObject::create("Main Camera");
        c->tag = "MainCamera";
        c->transform().setPosition({0, 0, -10});
        cam = c->addComponent<Camera>();
        // The orthographic size is half the visible height: 1000 pixels over 10 units.
        cam->orthographicSize = 5;  // 100 pixels per unit, (0,0) at the centre
    }
    // Turns a world point into pixels for the input calls: (0.1, 0) becomes (510, 500).
    Vec2 screen(Vec2 world) const { return cam->worldToScreenPoint(world).xy(); }
};

TEST_F(PointerTest, DownDragUpGoToTheNearestCollider) {
    auto* back = box("Back", {0, 0});
    auto* front = box("Front", {0.2f, 0});
    // The camera is at z -10, so Front is 9 away and Back 10. The press at x 0.1 lies inside both.
    front->transform().setPosition({0.2f, 0, -1});  // nearer the camera
    (void)back;
    Input& in = Runtime::get().input();
    in.pointerDown(screen({0.1f, 0}));
    physicsStep();
    EXPECT_EQ(events, (std::vector<std::string>{"Front.down"}));
    // The pointer has left Front, yet the drag still goes to it: the object pressed keeps the
    // pointer until release. The step after this one shows that a drag comes on each step while
    // held, even without a new move.
    in.pointerMove(screen({3, 3}));
    physicsStep();
    EXPECT_EQ(events, (std::vector<std::string>{"Front.drag"}));
    physicsStep();
    EXPECT_EQ(events, (std::vector<std::string>{"Front.drag"}));
    in.pointerUp(screen({3, 3}));  // released elsewhere: still its up
    physicsStep();
    EXPECT_EQ(events, (std::vector<std::string>{"Front.up"}));
    in.pointerDown(screen({4, 4}));  // nothing there
    physicsStep();
    in.pointerUp(screen({4, 4}));
    physicsStep();
    EXPECT_TRUE(events.empty());
}

TEST_F(PointerTest, SameDepthLaterColliderWinsAndHarnessPress) {
    box("First", {0, 0});
    auto* second = box("Second", {0.2f, 0});
    // Both boxes cover x 0.1 at the same depth, so the one created later is on top.
    EXPECT_EQ(PointerEvents::topmostAt({0.1f, 0}), second);
    // Called directly, the press is heard at once without a step. It then counts as held, so the
    // next step reports a drag.
    EXPECT_TRUE(PointerEvents::press(&second->gameObject()));
    EXPECT_EQ(events, (std::vector<std::string>{"Second.down"}));
    physicsStep();
    EXPECT_EQ(events, (std::vector<std::string>{"Second.drag"}));
    events.clear();
    // First was never pressed, so there is nothing to release and no event is recorded.
    EXPECT_FALSE(PointerEvents::release(GameObject::find("First")));
    EXPECT_TRUE(PointerEvents::release(&second->gameObject()));
    EXPECT_EQ(events, (std::vector<std::string>{"Second.up"}));
    GameObject* bare = GameObject::create("Bare");
    EXPECT_FALSE(PointerEvents::press(bare));
    EXPECT_FALSE(PointerEvents::press(nullptr));
}

// The sprite renderer lives in the render module; these run once it is linked in.
SpriteRenderer* addSprite(GameObject* g) {
    // Looked up by name at run time. The result is null when the class is not registered, so
    // callers must skip the test first, as they use the pointer unchecked.
    const ClassInfo* cls = ClassInfo::find("SpriteRenderer");
    return cls ? static_cast<SpriteRenderer*>(g->addComponent(*cls)) : nullptr;
}

TEST_F(PointerTest, SpriteSortingDecidesAtEqualDepth) {
    if (!ClassInfo::find("SpriteRenderer")) GTEST_SKIP() << "no sprite renderer linked";
    // The position in this list is the rank: Drag_Layer comes after Default and is therefore drawn
    // above it.
    SortingLayers::setNames({"Default", "Drag_Layer"});
    auto* low = box("Low", {0, 0});
    auto* high = box("High", {0.2f, 0});
    auto* dragged = box("Dragged", {-0.2f, 0});
    // All three boxes cover the origin at one depth, so sorting alone decides. Low was created
    // before High and wins by 50 against 10.
    addSprite(&low->gameObject())->sortingOrder = 50;
    addSprite(&high->gameObject())->sortingOrder = 10;
    EXPECT_EQ(PointerEvents::topmostAt({0, 0}), low);  // higher order beats later creation
    addSprite(&dragged->gameObject())->sortingLayerName = "Drag_Layer";
    EXPECT_EQ(PointerEvents::topmostAt({0, 0}), dragged);  // a later sorting layer beats any order
    (void)high;
}

TEST_F(PhysicsEventsTest, BoxFitsTheSprite) {
    if (!ClassInfo::find("SpriteRenderer")) GTEST_SKIP() << "no sprite renderer linked";
    namespace fs = std::filesystem;
    Assets::setContentRoot(std::string(ZEN_SOURCE_DIR) + "/tests/fixtures/physics");
    std::string error;
    auto sprite = Sprite::load("crate.svg", error);  // 200 x 100 px, 100 px per unit, pivot at the bottom
    ASSERT_TRUE(sprite) << error;
    GameObject* g = GameObject::create("Crate");
    g->transform().setLocalScale({2, 2, 1});
    auto* sr = addSprite(g);
    sr->sprite = sprite;
    // Must come after the sprite is set, because the box takes its size when it is added: 200 by
    // 100 pixels at 100 per unit gives 2 by 1. With the pivot at the bottom, the centre sits half
    // the height up, at 0.5.
    auto* b = g->addComponent<BoxCollider2D>();
    EXPECT_EQ(b->size, (Vec2{2, 1}));
    EXPECT_NEAR(b->offset.y, 0.5f, 1e-6f);
    // World bounds include the scale of 2: the width of 2 becomes 4, from -2 to 2, and the height
    // of 1 becomes 2, starting at the pivot.
    Bounds bb = b->bounds();
    EXPECT_NEAR(bb.min().x, -2, 1e-4f);
    EXPECT_NEAR(bb.max().x, 2, 1e-4f);
    EXPECT_NEAR(bb.min().y, 0, 1e-4f);
    EXPECT_NEAR(bb.max().y, 2, 1e-4f);
    // Sliced: the drawing size counts.
    GameObject* s = GameObject::create("Panel");
    auto* sr2 = addSprite(s);
    sr2->sprite = sprite;
    sr2->drawMode = SpriteDrawMode::Sliced;
    // Differs from the sprite's own 2 by 1, so the check can tell which of the two sizes the
    // collider took.
    sr2->size = {3, 4};
    EXPECT_EQ(s->addComponent<BoxCollider2D>()->size, (Vec2{3, 4}));
    // No sprite: a unit box.
    EXPECT_EQ(GameObject::create("Empty")->addComponent<BoxCollider2D>()->size, (Vec2{1, 1}));
    // The content root is shared state, so it is set back for whatever runs next in this process.
    Assets::setContentRoot("content");
}

}  // namespace
