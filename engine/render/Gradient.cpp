/*
 * Evaluates a gradient one channel at a time, with red, green and blue read from the colour keys
 * and alpha from its own keys, so the two sets may differ in number and times.
 */
#include "engine/render/Gradient.h"

namespace zen {

namespace {
template <class K, class F>
float along(const std::vector<K>& keys, float t, F value, float none) {
    if (keys.empty()) return none;
    if (t <= keys.front().time) return value(keys.front());
    for (size_t i = 1; i < keys.size(); ++i)
        if (t <= keys[i].time) {
            float span = keys[i].time - keys[i - 1].time;
            // With keys at 0.2 and 0.6, t = 0.3 gives f = 0.25. Two keys at one time make a hard
            // step: t equal to that time gives the first, anything above starts from the second.
            float f = span > 0 ? (t - keys[i - 1].time) / span : 1.0f;
            return lerp(value(keys[i - 1]), value(keys[i]), f);
        }
    return value(keys.back());
}
}  // namespace

Color Gradient::evaluate(float t) const {
    return {along(
                colorKeys, t, [](const ColorKey& k) { return k.color.r; }, 1.0f),
            along(
                colorKeys, t, [](const ColorKey& k) { return k.color.g; }, 1.0f),
            along(
                colorKeys, t, [](const ColorKey& k) { return k.color.b; }, 1.0f),
            along(
                alphaKeys, t, [](const AlphaKey& k) { return k.alpha; }, 1.0f)};
}

Gradient Gradient::twoColor(Color a, Color b) {
    Gradient g;
    g.colorKeys = {{a, 0}, {b, 1}};
    // Alpha needs its own keys because evaluate() ignores the alpha of the colours.
    g.alphaKeys = {{a.a, 0}, {b.a, 1}};
    return g;
}

}  // namespace zen
