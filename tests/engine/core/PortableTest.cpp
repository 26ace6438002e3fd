/*
 * Holds the printf and strtof conversions against floatText and parseFloat in one test: a set of
 * floats is written and read back through each pair, then a table of texts, good and bad, goes to
 * both readers.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/core/Portable.h"

using namespace zen;

// The browser's forms give back the same floats as the library's, and refuse what it refuses.
TEST(PortableTest, FloatTextWithoutTheLibraryReadsBackTheSameFloat) {
    const float values[] = {0.1f,   -0.0f, 1.0f, 100.0f,  1e10f,      3.4028235e38f, 1.17549435e-38f,
                            1e-45f, 0.3f,  2.5f, -7.125f, 1234567.0f, 16777217.0f,   0.000123f};
    for (float f : values) {
        std::string a = floatText(f), b = portable::floatTextByPrintf(f);
        float ra = 0, rb = 0;
        ASSERT_TRUE(parseFloat(a, ra)) << a;
        ASSERT_TRUE(portable::parseFloatByStrtof(b, rb)) << b;
        // Bits are compared because == would accept 0.0 for -0.0.
        EXPECT_EQ(bitCast<uint32_t>(ra), bitCast<uint32_t>(f)) << a;
        EXPECT_EQ(bitCast<uint32_t>(rb), bitCast<uint32_t>(f)) << b;
        // No longer than the shortest form (in digits: the two may choose 1e+02 and 100).
        auto digits = [](const std::string& s) {
            size_t n = 0;
            // Only the digits before the exponent count, so 1e+02 has one and 100 has three;
            // without an exponent the whole text is counted.
            for (char c : s.substr(0, s.find_first_of("eE")))
                if (c >= '0' && c <= '9') ++n;
            return n;
        };
        EXPECT_LE(digits(b), digits(a)) << a << " vs " << b;
    }
    struct Case {
        const char* text;
        bool ok;
    } cases[] = {{"1.5", true},  {"-2e3", true},  {"", false},      {" 1", false},
                 {"+1", false},  {"1 ", false},   {"0x1p3", false}, {"nan", true},
                 {"-inf", true}, {"1e99", false}, {"1.5.2", false}};
    for (const Case& c : cases) {
        float a = -1, b = -1;
        EXPECT_EQ(parseFloat(c.text, a), c.ok) << c.text;
        EXPECT_EQ(portable::parseFloatByStrtof(c.text, b), c.ok) << c.text;
        if (c.ok) {
            // NaN never equals itself, so two NaNs are matched on their own.
            EXPECT_TRUE(a == b || (std::isnan(a) && std::isnan(b))) << c.text;
        }
    }
}
