// Contacts of solid colliders: enter, stay and exit at fixed steps, what each side is told, the
// surface fields, and contacts that end because a collider goes away.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/FieldCodecs.h"
#include "engine/scene/Runtime.h"

using namespace zen;

namespace {

struct Heard {
    std::string what;  // "<self>.<enter|stay|exit>.<other>"
    Vec2 normal;
    GameObject* other;
};
std::vector<Heard> heard;

class ContactProbe : public Behaviour {
    ZEN_COMPONENT(ContactProbe, Behaviour)
  public:
    void onCollisionEnter2D(Collision2D& c) override { note("enter", c); }
    void onCollisionStay2D(Collision2D& c) override { note("stay", c); }
    void onCollisionExit2D(Collision2D& c) override { note("exit", c); }
    void onTriggerEnter2D(Collider2D& o) override {
        heard.push_back({name() + ".trigger." + o.name(), {}, nullptr});
    }

  private:
    void note(const char* kind, Collision2D& c) {
        heard.push_back({name() + "." + kind + "." + c.gameObject->name, c.normal, c.gameObject});
    }
};
ZEN_DEFINE_CLASS(ContactProbe) {}

struct ContactEvents : ::testing::Test {
    void SetUp() override {
        Log::setEcho(false);
        Runtime::get().reset();
        heard.clear();
    }
    void TearDown() override { Runtime::get().reset(); }

    static GameObject* floor(const char* name = "Floor", bool trigger = false, float bounciness = 0) {
        GameObject* g = GameObject::create(name);
        g->transform().setPosition({0, -1, 0});
        auto* b = g->addComponent<BoxCollider2D>();
        b->size = {20, 1};
        b->isTrigger = trigger;
        b->bounciness = bounciness;
        g->addComponent<ContactProbe>();
        return g;
    }
    static GameObject* ball(float y = 0.2f, float bounciness = 0) {
        GameObject* g = GameObject::create("Ball");
        g->transform().setPosition({0, y, 0});
        auto* c = g->addComponent<CircleCollider2D>();
        c->radius = 0.5f;
        c->bounciness = bounciness;
        g->addComponent<Rigidbody2D>();
        g->addComponent<ContactProbe>();
        return g;
    }
    static void steps(int n) {
        for (int i = 0; i < n; ++i) Runtime::get().step(Runtime::get().physicsStep);
    }
    static int count(const std::string& what) {
        int n = 0;
        for (const Heard& h : heard) n += h.what == what;
        return n;
    }
    static const Heard* first(const std::string& what) {
        for (const Heard& h : heard)
            if (h.what == what) return &h;
        return nullptr;
    }
};

}  // namespace

TEST_F(ContactEvents, ABallLandingEntersOnceStaysWhileRestingAndExitsWhenLifted) {
    floor();
    GameObject* b = ball();
    steps(60);
    EXPECT_EQ(count("Ball.enter.Floor"), 1);
    EXPECT_EQ(count("Floor.enter.Ball"), 1);
    EXPECT_GT(count("Ball.stay.Floor"), 30);
    EXPECT_EQ(count("Ball.stay.Floor"), count("Floor.stay.Ball"));
    EXPECT_EQ(count("Ball.exit.Floor"), 0);

    // Each side's normal points from itself to the other; the floor sees the ball coming down.
    const Heard* ballIn = first("Ball.enter.Floor");
    const Heard* floorIn = first("Floor.enter.Ball");
    ASSERT_TRUE(ballIn && floorIn);
    EXPECT_NEAR(ballIn->normal.y, -1, 1e-4);
    EXPECT_NEAR(floorIn->normal.y, 1, 1e-4);
    EXPECT_EQ(ballIn->other->name, "Floor");

    heard.clear();
    b->transform().setPosition({0, 5, 0});  // teleported off the floor
    steps(1);
    EXPECT_EQ(count("Ball.exit.Floor"), 1);
    EXPECT_EQ(count("Floor.exit.Ball"), 1);
    EXPECT_EQ(count("Ball.stay.Floor"), 0);
}

TEST_F(ContactEvents, TriggersHaveNoContactsAndSolidPairsNoTriggerEvents) {
    floor("Sensor", true);
    ball();
    steps(30);
    EXPECT_EQ(count("Ball.enter.Sensor"), 0);
    EXPECT_EQ(count("Ball.trigger.Sensor"), 1);  // it falls through, heard as a trigger only

    heard.clear();
    Runtime::get().reset();
    floor();
    ball();
    steps(30);
    EXPECT_EQ(count("Ball.trigger.Floor"), 0);
    EXPECT_EQ(count("Ball.enter.Floor"), 1);
}

TEST_F(ContactEvents, BouncinessSendsTheBallBackUpAndEachBounceIsANewEnter) {
    struct Case {
        float bounciness;
        bool bouncesUp;
    } cases[] = {{0, false}, {0.8f, true}};
    for (const Case& c : cases) {
        SetUp();
        floor("Floor", false, 0);
        GameObject* b = ball(3, c.bounciness);
        auto* rb = b->getComponent<Rigidbody2D>();
        float highestAfterContact = -100;
        bool touched = false;
        for (int i = 0; i < 150; ++i) {
            steps(1);
            touched |= count("Ball.enter.Floor") > 0;
            if (touched) highestAfterContact = std::max(highestAfterContact, rb->velocity.y);
        }
        EXPECT_TRUE(touched);
        EXPECT_EQ(highestAfterContact > 1.0f, c.bouncesUp) << c.bounciness;
        if (c.bouncesUp) {
            EXPECT_GE(count("Ball.enter.Floor"), 2);
        }
    }
}

TEST_F(ContactEvents, AContactEndsWithAnExitWhenOneSideIsDisabledOrDestroyed) {
    GameObject* f = floor();
    ball();
    steps(30);
    heard.clear();
    f->getComponent<BoxCollider2D>()->setEnabled(false);
    EXPECT_EQ(count("Ball.exit.Floor"), 1);
    EXPECT_EQ(count("Floor.exit.Ball"), 1);

    Runtime::get().reset();
    heard.clear();
    GameObject* f2 = floor();
    ball();
    steps(30);
    heard.clear();
    Runtime::get().destroy(f2);
    steps(2);
    // Destroyed at the end of the frame: the ball hears the exit then, and nothing after it; the
    // floor, already on its way out, hears nothing.
    EXPECT_EQ(count("Ball.exit.Floor"), 1);
    ASSERT_FALSE(heard.empty());
    EXPECT_EQ(heard.back().what, "Ball.exit.Floor");
    EXPECT_EQ(count("Floor.exit.Ball"), 0);
}

// Colliders without rigidbodies stay out of Box2D until a rigidbody exists: a floor moved before
// the ball arrives is met where it now stands, not where it was made, and once the ball is gone
// queries still find the floor where it is.
TEST_F(ContactEvents, AFloorMovedBeforeAnyRigidbodyIsMetWhereItStands) {
    GameObject* f = floor();
    steps(2);
    f->transform().setPosition({30, -1, 0});
    steps(2);
    GameObject* b = ball();
    b->transform().setPosition({30, 0.2f, 0});
    GameObject* away = ball();  // above where the floor was: falls through
    away->name = "Away";
    steps(60);
    EXPECT_NEAR(b->transform().position().y, 0, 0.05f);
    EXPECT_LT(away->transform().position().y, -3);
    EXPECT_GE(count("Ball.enter.Floor"), 1);

    Runtime::get().destroy(b);
    Runtime::get().destroy(away);
    steps(2);
    f->transform().setPosition({-30, -1, 0});
    steps(1);
    EXPECT_EQ(Physics2D::overlapPoint({-30, -1}), f->getComponent<BoxCollider2D>());
    EXPECT_EQ(Physics2D::overlapPoint({30, -1}), nullptr);
    RaycastHit2D hit = Physics2D::raycast({-30, 5}, {0, -1});
    ASSERT_NE(hit.collider, nullptr);
    EXPECT_NEAR(hit.point.y, -0.5f, 1e-4f);
}
