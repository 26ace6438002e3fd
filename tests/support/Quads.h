// Corners of quads for draw lists built by hand in tests.
#pragma once
#include <cmath>

#include "engine/core/Math.h"

namespace zentest {

// A w x h quad around `centre`, turned by `degrees`, corners in drawing order.
inline void turnedQuad(zen::Vec2 c[4], zen::Vec2 centre, float w, float h, float degrees) {
    float s = std::sin(degrees * zen::kDeg2Rad), co = std::cos(degrees * zen::kDeg2Rad);
    zen::Vec2 local[4] = {{-w / 2, -h / 2}, {w / 2, -h / 2}, {w / 2, h / 2}, {-w / 2, h / 2}};
    for (int i = 0; i < 4; ++i)
        c[i] = {centre.x + local[i].x * co - local[i].y * s, centre.y + local[i].x * s + local[i].y * co};
}

}  // namespace zentest
