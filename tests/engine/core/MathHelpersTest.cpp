// The small numeric helpers that game formulas lean on when their inputs come from save files
// or from scene data that does not quite fit: the lower-bound-first clamp, the saturating
// float-to-int truncation and the 3D bounds test.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/core/Math.h"

using namespace zen;

TEST(MathHelpers, ClampTestsTheLowerBoundFirst) {
    struct Case {
        float v, lo, hi, want;
    } cases[] = {
        {0.5f, 0, 1, 0.5f},
        {-3, 0, 1, 0},
        {7, 0, 1, 1},
        {1, 0, 1, 1},
        {0, 0, 1, 0},
        // A range whose lower bound lies above the upper one: below lo gives lo, anything from lo up gives
        // hi.
        {-5, 2, -2, 2},
        {0, 2, -2, 2},
        {2, 2, -2, -2},
        {9, 2, -2, -2},
    };
    for (const Case& c : cases)
        EXPECT_EQ(clampLowFirst(c.v, c.lo, c.hi), c.want) << c.v << " in [" << c.lo << ", " << c.hi << "]";
    EXPECT_TRUE(std::isnan(clampLowFirst(std::nanf(""), 0, 1)));
}

TEST(MathHelpers, FloatToIntTruncatesTowardZeroAndSaturates) {
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        double v;
        int32_t want;
    } cases[] = {
        {12.9, 12},
        {-12.9, -12},
        {-0.99, 0},
        {0.0, 0},
        {2147483520.0, 2147483520},  // the largest float below 2^31 still converts exactly
        {2147483648.0, INT32_MAX},
        {3e38, INT32_MAX},
        {-2147483648.0, INT32_MIN},
        {-1e30, INT32_MIN},
        {static_cast<double>(inf), INT32_MAX},
        {static_cast<double>(-inf), INT32_MIN},
        {std::nan(""), 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(saturatingToInt(c.v), c.want) << c.v;
        EXPECT_EQ(saturatingToInt(static_cast<float>(c.v)), c.want) << c.v << " as float";
    }
    EXPECT_EQ(saturatingToInt(int64_t{1} << 40), INT32_MAX);
    EXPECT_EQ(saturatingToInt(-(int64_t{1} << 40)), INT32_MIN);
    EXPECT_EQ(saturatingToInt(int64_t{-42}), -42);
}

TEST(MathHelpers, BoundsContains3DNeedsTheDepthToo) {
    Bounds flat{{1, 2, 0}, {3, 1, 0}};  // a sprite: no depth
    EXPECT_TRUE(flat.contains3D({1, 2, 0}));
    EXPECT_TRUE(flat.contains3D({4, 3, 0}));  // corner
    EXPECT_FALSE(flat.contains3D({1, 2, 0.01f}));
    EXPECT_FALSE(flat.contains3D({4.01f, 2, 0}));
    EXPECT_FALSE(flat.contains3D({1, 0.9f, 0}));
    EXPECT_TRUE(flat.contains({1, 2}));  // the 2D test ignores depth

    Bounds box{{0, 0, 5}, {1, 1, 2}};
    EXPECT_TRUE(box.contains3D({0.5f, -0.5f, 3}));
    EXPECT_TRUE(box.contains3D({0, 0, 7}));
    EXPECT_FALSE(box.contains3D({0, 0, 0}));
    EXPECT_FALSE(box.contains3D({std::nanf(""), 0, 5}));
}
