/*
 * Checks the easing functions as plain maths, with no runtime or tween involved. A table gives a
 * midpoint for each listed ease, and one loop over it also pins both ends and the clamping beyond
 * them. Separate tests cover the In and Out symmetry, the overshoot argument, lookup by name, and
 * curves built from keys.
 */
#include <gtest/gtest.h>

#include "engine/tween/Ease.h"

using namespace zen;

namespace {
struct EaseCase {
    Ease ease;
    float mid;  // value at t = 0.5
};

// Values at the midpoint worked out by hand from the standard curves.
const EaseCase kCases[] = {
    {Ease::Linear, 0.5f},       {Ease::InSine, 0.29289322f},   {Ease::OutSine, 0.70710678f},
    {Ease::InOutSine, 0.5f},    {Ease::InQuad, 0.25f},         {Ease::OutQuad, 0.75f},
    {Ease::InOutQuad, 0.5f},    {Ease::InCubic, 0.125f},       {Ease::OutCubic, 0.875f},
    {Ease::InOutCubic, 0.5f},   {Ease::InQuart, 0.0625f},      {Ease::OutQuart, 0.9375f},
    {Ease::InOutQuart, 0.5f},   {Ease::InQuint, 0.03125f},     {Ease::OutQuint, 0.96875f},
    {Ease::InOutQuint, 0.5f},   {Ease::InExpo, 0.03125f},      {Ease::OutExpo, 0.96875f},
    {Ease::InOutExpo, 0.5f},    {Ease::InCirc, 0.13397460f},   {Ease::OutCirc, 0.86602540f},
    {Ease::InOutCirc, 0.5f},    {Ease::InBack, -0.0876975f},   {Ease::OutBack, 1.0876975f},
    {Ease::InOutBack, 0.5f},    {Ease::InElastic, -0.015625f}, {Ease::OutElastic, 1.015625f},
    {Ease::InOutElastic, 0.5f}, {Ease::InBounce, 0.234375f},   {Ease::OutBounce, 0.765625f},
    {Ease::InOutBounce, 0.5f},
};
}  // namespace

TEST(TweenEase, EveryFunctionAtStartMiddleAndEnd) {
    for (const auto& c : kCases) {
        SCOPED_TRACE(easeName(c.ease));
        // The ends are compared exactly, not within a tolerance: expo's 2^(10(t - 1)) gives about
        // 0.001 at t = 0, so the bare formula would fail here.
        EXPECT_EQ(evaluateEase(c.ease, 0), 0.0f);
        EXPECT_NEAR(evaluateEase(c.ease, 0.5f), c.mid, 1e-5f);
        EXPECT_EQ(evaluateEase(c.ease, 1), 1.0f);
        // Outside [0, 1] the ends hold.
        EXPECT_EQ(evaluateEase(c.ease, -0.5f), 0.0f);
        EXPECT_EQ(evaluateEase(c.ease, 1.5f), 1.0f);
    }
}

// An Out curve is its In curve turned half round, so in(t) = 1 - out(1 - t). For the quad pair at
// t = 0.3, in is 0.09, out(0.7) is 0.91, and 1 - 0.91 gives 0.09 back.
TEST(TweenEase, InAndOutMirrorEachOther) {
    const Ease pairs[][2] = {{Ease::InSine, Ease::OutSine},       {Ease::InQuad, Ease::OutQuad},
                             {Ease::InCubic, Ease::OutCubic},     {Ease::InQuart, Ease::OutQuart},
                             {Ease::InQuint, Ease::OutQuint},     {Ease::InExpo, Ease::OutExpo},
                             {Ease::InCirc, Ease::OutCirc},       {Ease::InBack, Ease::OutBack},
                             {Ease::InElastic, Ease::OutElastic}, {Ease::InBounce, Ease::OutBounce}};
    for (auto& p : pairs)
        for (float t : {0.1f, 0.3f, 0.7f, 0.9f}) {
            SCOPED_TRACE(easeName(p[0]));
            EXPECT_NEAR(evaluateEase(p[0], t), 1 - evaluateEase(p[1], 1 - t), 1e-5f);
        }
}

TEST(TweenEase, BackOvershootAndNames) {
    // A bigger overshoot dips further below zero early on.
    EXPECT_LT(evaluateEase(Ease::InBack, 0.3f, 3.0f), evaluateEase(Ease::InBack, 0.3f));
    Ease e;
    // ASSERT, not EXPECT: e holds no value until a lookup succeeds, so the test must stop here
    // rather than compare it.
    ASSERT_TRUE(easeFromName("InOutBounce", e));
    EXPECT_EQ(e, Ease::InOutBounce);
    EXPECT_FALSE(easeFromName("Wobbly", e));
    EXPECT_FALSE(easeFromName(nullptr, e));
}

TEST(TweenEase, CurveKeysAreHermiteSegments) {
    EaseCurve line = EaseCurve::linear();
    EXPECT_NEAR(line.evaluate(0.25f), 0.25f, 1e-6f);
    EaseCurve s = EaseCurve::easeInOut();
    EXPECT_NEAR(s.evaluate(0.5f), 0.5f, 1e-6f);
    // At t = 0.25 that is 0.1875 - 0.03125 = 0.15625.
    EXPECT_NEAR(s.evaluate(0.25f), 0.15625f, 1e-6f);  // 3t^2 - 2t^3
    EXPECT_EQ(s.evaluate(-1), 0.0f);
    EXPECT_EQ(s.evaluate(2), 1.0f);
    EXPECT_EQ(EaseCurve().evaluate(0.4f), 0.4f);  // no keys: straight line
}
