/*
 * Turns a picture's four borders into the edges of a three by three grid, in drawing units and in
 * texture coordinates. Border arrays run left, bottom, right, top, and the opposite pairs are
 * handled separately in both functions.
 */
#include "engine/render/NineSlice.h"

#include <algorithm>
#include <cmath>

namespace zen {

void NineSlice::clampBorders(const Sprite& sprite, float out[4]) {
    const float pw = static_cast<float>(sprite.pixelWidth), ph = static_cast<float>(sprite.pixelHeight);
    if (pw <= 0 || ph <= 0) {
        std::fill(out, out + 4, 0.0f);
        return;
    }
    // The left border is served first and the right gets what remains: on a picture 10 wide, 8 and
    // 5 become 8 and 2.
    out[0] = std::clamp(sprite.border[0], 0.0f, pw);
    out[2] = std::clamp(sprite.border[2], 0.0f, pw - out[0]);
    out[1] = std::clamp(sprite.border[1], 0.0f, ph);
    out[3] = std::clamp(sprite.border[3], 0.0f, ph - out[1]);
}

NineSlice NineSlice::layOut(float x0, float y0, float w, float h, const float units[4], const float pixels[4],
                            float pixelWidth, float pixelHeight) {
    float l = units[0], b = units[1], r = units[2], t = units[3];
    const float aw = std::fabs(w), ah = std::fabs(h);
    // With borders 6 and 2 in a width of 4, l becomes 3 and r becomes 1.
    if (l + r > aw) {
        l *= aw / (l + r);
        r = aw - l;  // exactly: the middle column vanishes
    }
    if (b + t > ah) {
        b *= ah / (b + t);
        t = ah - b;
    }
    NineSlice s;
    s.x[0] = x0;
    s.x[1] = x0 + l;
    s.x[2] = x0 + w - r;
    s.x[3] = x0 + w;
    s.y[0] = y0;
    s.y[1] = y0 + b;
    s.y[2] = y0 + h - t;
    s.y[3] = y0 + h;
    s.u[0] = 0;
    s.u[1] = pixels[0] / pixelWidth;
    s.u[2] = 1 - pixels[2] / pixelWidth;
    s.u[3] = 1;
    s.v[0] = 1;  // bottom row of the picture
    s.v[1] = 1 - pixels[1] / pixelHeight;
    s.v[2] = pixels[3] / pixelHeight;
    s.v[3] = 0;
    return s;
}

}  // namespace zen
