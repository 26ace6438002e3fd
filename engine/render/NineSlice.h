// The nine-slice layout shared by sliced sprites and sliced UI images: the picture's borders keep
// their size, the middle stretches, and borders wider than the drawing shrink together, keeping
// their proportion.
#pragma once
#include "engine/core/Assets.h"

namespace zen {

struct NineSlice {
    // Column edges x[0..3] and row edges y[0..3] (bottom to top), and the matching texture
    // coordinates (v = 0 at the top of the picture).
    float x[4], y[4];
    float u[4], v[4];

    // The sprite's borders in pixels (left, bottom, right, top), clamped so that hostile border
    // data cannot turn texture coordinates inside out. All zero for a picture without pixels.
    static void clampBorders(const Sprite& sprite, float out[4]);

    // Lays out a drawing of w × h from (x0, y0). `units` are the borders in drawing units, `pixels`
    // the clamped borders they come from; the caller converts, so each keeps its own rounding.
    static NineSlice layOut(float x0, float y0, float w, float h, const float units[4], const float pixels[4],
                            float pixelWidth, float pixelHeight);
};

}  // namespace zen
