// A colour gradient over 0..1: colour keys and alpha keys, each interpolated linearly and
// held flat before the first and after the last key. No keys: white, opaque.
#pragma once
#include <vector>

#include "engine/core/Math.h"

namespace zen {

struct Gradient {
    struct ColorKey {
        Color color;  // alpha ignored
        float time = 0;
        bool operator==(const ColorKey&) const = default;
    };
    struct AlphaKey {
        float alpha = 1;
        float time = 0;
        bool operator==(const AlphaKey&) const = default;
    };
    std::vector<ColorKey> colorKeys;  // ascending time
    std::vector<AlphaKey> alphaKeys;  // ascending time

    bool empty() const { return colorKeys.empty() && alphaKeys.empty(); }
    Color evaluate(float t) const;
    // Two keys each: `a` at 0, `b` at 1.
    static Gradient twoColor(Color a, Color b);
    bool operator==(const Gradient&) const = default;
};

}  // namespace zen
