/*
 * Drives particle systems through simulated time and checks particle counts, states, motion and
 * the quads built from them. The fixture's make() configures each system before it wakes; the
 * tests then move the clock with Runtime::advance() or step() and read the results, so no real
 * time passes. Expected counts follow from emission rate, burst times and lifetimes, while checks
 * on random values rely on fixed seeds and ranges.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Runtime.h"

using namespace zen;

namespace {
struct ParticleSystemTest : ::testing::Test {
    void SetUp() override { Random::initState(7); }
    // The object is inactive while the component is added and set up, so activation starts the
    // system with the values from setup. Otherwise settings such as playOnAwake or a burst at time
    // 0 would come too late.
    ParticleSystem* make(const std::function<void(ParticleSystem&)>& setup, Transform* parent = nullptr) {
        auto* g = GameObject::create("Sparks", parent);
        g->setActive(false);
        auto* p = g->addComponent<ParticleSystem>();
        setup(*p);
        g->setActive(true);
        return p;
    }
};
}  // namespace

TEST_F(ParticleSystemTest, RateEmitsOverTheDurationThenStops) {
    auto* p = make([](ParticleSystem& s) {
        s.looping = false;
        s.duration = 1;
        s.rateOverTime = 10;
        s.startLifetime = 1.5f;
    });
    struct Case {
        double at;
        int count;
        bool emitting, playing;
    };
    double now = 0;
    // At 10 per second for 1 s, ten particles are born, each living 1.5 s. At 1.45 none has died;
    // at 2.05 those born before about 0.55 are gone, leaving 5; by 2.6 the last, born near 1.0, is
    // gone too. isPlaying() outlasts isEmitting() until then.
    for (Case k : {Case{0.5, 5, true, true}, Case{1.0, 10, false, true}, Case{1.45, 10, false, true},
                   Case{2.05, 5, false, true}, Case{2.6, 0, false, false}}) {
        // The table holds absolute times, while advance() takes the time to add.
        Runtime::get().advance(k.at - now);
        now = k.at;
        EXPECT_EQ(p->particleCount(), k.count) << k.at;
        EXPECT_EQ(p->isEmitting(), k.emitting) << k.at;
        EXPECT_EQ(p->isPlaying(), k.playing) << k.at;
    }
    p->play();  // a finished system plays a new cycle
    Runtime::get().advance(0.5);
    EXPECT_EQ(p->particleCount(), 5);
}

TEST_F(ParticleSystemTest, BurstsRepeatEachLoopAndMaxParticlesCaps) {
    auto* p = make([](ParticleSystem& s) {
        s.duration = 1;
        s.rateOverTime = 0;
        s.bursts = {{0, 20}, {0.5f, 5}};
        // Longer than all the time simulated below, so counts change only through emission and
        // clear().
        s.startLifetime = 10;
    });
    Runtime::get().step();
    EXPECT_EQ(p->particleCount(), 20);
    Runtime::get().advance(0.6);
    EXPECT_EQ(p->particleCount(), 25);
    // About 1.1 s in, the burst at time 0 has come round again, adding 20 to 25; the one at 0.5 is
    // not due yet.
    Runtime::get().advance(0.5);  // into the second cycle
    EXPECT_EQ(p->particleCount(), 45);
    p->stop();
    Runtime::get().advance(2);
    EXPECT_EQ(p->particleCount(), 45);  // stopped: no new ones, the old ones live on
    EXPECT_TRUE(p->isPlaying());
    // Emission has already stopped, so removing the last particles ends playback as well.
    p->clear();
    EXPECT_FALSE(p->isPlaying());

    auto* capped = make([](ParticleSystem& s) {
        s.rateOverTime = 1000;
        s.maxParticles = 30;
    });
    Runtime::get().advance(1);
    EXPECT_EQ(capped->particleCount(), 30);
}

TEST_F(ParticleSystemTest, SeededRunsRepeatAndGravityPullsDown) {
    auto setup = [](ParticleSystem& s) {
        s.randomSeed = 42;
        s.shape = ParticleShape::Circle;
        s.rateOverTime = 30;
        s.gravityModifier = 1;
        // With no starting speed, all velocity comes from gravity, and x stays where the particle
        // was born.
        s.startSpeed = 0;
    };
    auto* a = make(setup);
    auto* b = make(setup);
    Runtime::get().advance(0.5);
    ASSERT_EQ(a->particleCount(), b->particleCount());
    ASSERT_GT(a->particleCount(), 10);
    for (int i = 0; i < a->particleCount(); ++i) {
        EXPECT_EQ(a->particles()[i].position.x, b->particles()[i].position.x);
        EXPECT_LE(std::fabs(a->particles()[i].position.x), 1.0f);  // born inside the circle
    }
    // 9.81 * 0.41 is just over 4, so the particle must be at least about 0.41 s old, which the
    // earliest ones are.
    EXPECT_LT(a->particles()[0].velocity.y, -4);  // ~0.5 s of 9.81 units/s²
}

TEST_F(ParticleSystemTest, QuadsFollowTheTransformAndFadeOverLifetime) {
    auto* parent = GameObject::create("Machine");
    parent->transform().setPosition({10, 0, 0});
    auto* p = make(
        [](ParticleSystem& s) {
            s.playOnAwake = false;
            s.startSpeed = 0;
            s.startSize = 2;
            s.startLifetime = 1;
            s.shape = ParticleShape::None;
            s.colorOverLifetime = true;
            s.startColor = {1, 0, 0, 1};
        },
        &parent->transform());
    EXPECT_FALSE(p->isPlaying());
    // Works although the system is not playing, and the particles still age as time advances.
    p->emit(3);
    Runtime::get().advance(0.5);
    std::vector<ParticleQuad> quads;
    p->buildQuads(quads);
    ASSERT_EQ(quads.size(), 3u);
    // Born at the parent's x of 10 with size 2, so the quad reaches 1 to either side: 9 and 11.
    EXPECT_FLOAT_EQ(quads[0].corners[0].x, 9);
    EXPECT_FLOAT_EQ(quads[0].corners[2].x, 11);
    // Half of the 1 s lifetime has passed, so alpha has dropped from 1 to about 0.5; the tolerance
    // covers the frame steps.
    EXPECT_NEAR(quads[0].color.a, 0.5f, 0.02f);
    EXPECT_FLOAT_EQ(quads[0].color.g, 0);
    parent->setActive(false);  // deactivation clears
    EXPECT_EQ(p->particleCount(), 0);
}

TEST_F(ParticleSystemTest, PlayAndStopReachChildSystems) {
    auto* root = make([](ParticleSystem& s) { s.playOnAwake = false; });
    auto* child = make([](ParticleSystem& s) { s.playOnAwake = false; }, &root->transform());
    root->play();
    // Neither system plays on awake, so the child can only have been started through its parent.
    EXPECT_TRUE(child->isEmitting());
    root->stop();
    EXPECT_FALSE(child->isEmitting());
}

// Start values vary per particle within their ranges, from the system's own seeded generator:
// the same seed gives the same particles, no variation gives identical ones.
TEST_F(ParticleSystemTest, StartValuesVaryWithinTheirRangesAndRepeatWithTheSeed) {
    auto burst = [&](float variation, uint32_t seed) {
        return make([=](ParticleSystem& s) {
            s.looping = false;
            s.rateOverTime = 0;
            // All 40 are born at once, so particles at the same index in a, b and flat can be
            // compared directly.
            s.bursts = {{0, 40}};
            s.shape = ParticleShape::None;
            s.randomSeed = seed;
            s.startSpeed = 2;
            s.startLifetime = 3;
            s.startSize = 0.5f;
            s.startSpeedVariation = s.startLifetimeVariation = s.startSizeVariation = variation;
            // An absolute range in degrees, not a share of a start value: 0.5 gives -90 to 90.
            s.startRotationVariation = variation * 180;
        });
    };
    ParticleSystem* a = burst(0.5f, 9);
    ParticleSystem* b = burst(0.5f, 9);
    ParticleSystem* flat = burst(0, 9);
    Runtime::get().advance(0.02);
    ASSERT_EQ(a->particleCount(), 40);
    float lowSpeed = 1e9f, highSpeed = 0, lowLife = 1e9f, highLife = 0, lowSize = 1e9f, highSize = 0;
    float lowTurn = 1e9f, highTurn = -1e9f;
    for (int i = 0; i < 40; ++i) {
        const Particle &p = a->particles()[i], &q = b->particles()[i];
        EXPECT_EQ(p.velocity.y, q.velocity.y);
        EXPECT_EQ(p.lifetime, q.lifetime);
        EXPECT_EQ(p.size, q.size);
        EXPECT_EQ(p.rotation, q.rotation);
        // Without a shape, particles leave along +y, as the flat system's velocity of 2 shows, so
        // velocity.y is the speed.
        lowSpeed = std::min(lowSpeed, p.velocity.y), highSpeed = std::max(highSpeed, p.velocity.y);
        lowLife = std::min(lowLife, p.lifetime), highLife = std::max(highLife, p.lifetime);
        lowSize = std::min(lowSize, p.size), highSize = std::max(highSize, p.size);
        lowTurn = std::min(lowTurn, p.rotation), highTurn = std::max(highTurn, p.rotation);
        const Particle& f = flat->particles()[i];
        EXPECT_FLOAT_EQ(f.velocity.y, 2);
        EXPECT_FLOAT_EQ(f.lifetime, 3);
        EXPECT_FLOAT_EQ(f.size, 0.5f);
        EXPECT_EQ(f.rotation, 0);
    }
    // Within value * (1 +- 0.5), and spread over most of that range.
    EXPECT_GE(lowSpeed, 1.0f);
    EXPECT_LE(highSpeed, 3.0f);
    // The range 1 to 3 is 2 wide, so the 40 samples must cover more than half of it. The other
    // spread checks use the same share.
    EXPECT_GT(highSpeed - lowSpeed, 1.0f);
    EXPECT_GE(lowLife, 1.5f);
    EXPECT_LE(highLife, 4.5f);
    EXPECT_GT(highLife - lowLife, 1.5f);
    EXPECT_GE(lowSize, 0.25f);
    EXPECT_LE(highSize, 0.75f);
    EXPECT_GE(lowTurn, -90.0f);
    EXPECT_LE(highTurn, 90.0f);
    EXPECT_GT(highTurn - lowTurn, 90.0f);

    // A turned particle's quad is turned: its corners are no longer axis-aligned.
    std::vector<ParticleQuad> quads;
    a->buildQuads(quads);
    size_t turned = 0;
    for (size_t i = 0; i < quads.size(); ++i)
        if (std::fabs(a->particles()[i].rotation) > 5 &&
            std::fabs(quads[i].corners[0].y - quads[i].corners[1].y) > 1e-3f)
            ++turned;
    // Corners 0 and 1 share an edge that is level at rotation 0. Even the smallest size, 0.25,
    // turned by 5 degrees lifts one end by about 0.02, well above the 0.001 threshold.
    EXPECT_GT(turned, 10u);
}
