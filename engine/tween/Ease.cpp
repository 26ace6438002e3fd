/*
 * Maps progress from 0 to 1 onto eased progress, and converts between ease values and their names.
 * evaluateEase pins both ends and then picks a formula, handing the elastic and bounce cases to
 * the helpers before it. EaseCurve::evaluate works apart from these and interpolates between
 * keyframes. Nothing here keeps state between calls.
 */
#include "engine/tween/Ease.h"

#include <cmath>
#include <cstring>

#include "engine/core/Math.h"

namespace zen {

namespace {

constexpr float kHalfPi = kPi * 0.5f;
constexpr float kTwoPi = kPi * 2.0f;

// Four parabolas of equal steepness, each shifted so that neighbours meet at height 1; the added
// constants are their low points. For t = 0.5 the second applies: t becomes -0.125 / d, giving
// 0.015625 + 0.75 = 0.765625.
float outBounce(float t) {
    constexpr float n = 7.5625f, d = 2.75f;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

// Elastic with amplitude a >= 1 and period p (Penner's form).
float elasticPhase(float a, float p) {
    // The shift makes a * sin(s * 2pi / p) equal 1, so inElastic ends at 1 and outElastic starts
    // at 0. At amplitude 1 that is a quarter period; the branch also keeps 1 / a within the range
    // of asin.
    return a <= 1 ? p / 4 : p / kTwoPi * std::asin(1 / a);
}

float inElastic(float t, float a, float p) {
    // Smaller amplitudes, including an unset 0, are raised to 1, as the sine could not reach the
    // end value otherwise.
    if (a < 1) a = 1;
    float s = elasticPhase(a, p);
    float u = t - 1;
    return -(a * std::pow(2.0f, 10 * u) * std::sin((u - s) * kTwoPi / p));
}

float outElastic(float t, float a, float p) {
    if (a < 1) a = 1;
    float s = elasticPhase(a, p);
    return a * std::pow(2.0f, -10 * t) * std::sin((t - s) * kTwoPi / p) + 1;
}

float inOutElastic(float t, float a, float p) {
    if (a < 1) a = 1;
    float s = elasticPhase(a, p);
    // u runs from -1 to 1, and both halves give 0.5 at u = 0.
    float u = 2 * t - 1;
    if (u < 0) return -0.5f * a * std::pow(2.0f, 10 * u) * std::sin((u - s) * kTwoPi / p);
    return 0.5f * a * std::pow(2.0f, -10 * u) * std::sin((u - s) * kTwoPi / p) + 1;
}

struct NameEntry {
    Ease e;
    const char* name;
};
// Serves both lookups. An ease without an entry here would be reported as "Linear" by easeName and
// could not be found by name.
constexpr NameEntry kNames[] = {
    {Ease::Linear, "Linear"},           {Ease::InSine, "InSine"},
    {Ease::OutSine, "OutSine"},         {Ease::InOutSine, "InOutSine"},
    {Ease::InQuad, "InQuad"},           {Ease::OutQuad, "OutQuad"},
    {Ease::InOutQuad, "InOutQuad"},     {Ease::InCubic, "InCubic"},
    {Ease::OutCubic, "OutCubic"},       {Ease::InOutCubic, "InOutCubic"},
    {Ease::InQuart, "InQuart"},         {Ease::OutQuart, "OutQuart"},
    {Ease::InOutQuart, "InOutQuart"},   {Ease::InQuint, "InQuint"},
    {Ease::OutQuint, "OutQuint"},       {Ease::InOutQuint, "InOutQuint"},
    {Ease::InExpo, "InExpo"},           {Ease::OutExpo, "OutExpo"},
    {Ease::InOutExpo, "InOutExpo"},     {Ease::InCirc, "InCirc"},
    {Ease::OutCirc, "OutCirc"},         {Ease::InOutCirc, "InOutCirc"},
    {Ease::InBack, "InBack"},           {Ease::OutBack, "OutBack"},
    {Ease::InOutBack, "InOutBack"},     {Ease::InElastic, "InElastic"},
    {Ease::OutElastic, "OutElastic"},   {Ease::InOutElastic, "InOutElastic"},
    {Ease::InBounce, "InBounce"},       {Ease::OutBounce, "OutBounce"},
    {Ease::InOutBounce, "InOutBounce"}, {Ease::Custom, "Custom"},
};

}  // namespace

// a is the overshoot of the back eases and the amplitude of the elastic ones; p is the elastic
// period. Other eases ignore both. Zero selects a default, so a back ease without overshoot cannot
// be asked for with a = 0.
float evaluateEase(Ease e, float t, float a, float p) {
    // Exact ends, whatever rounding the formulas have.
    if (t <= 0) return 0;
    // From here on t lies strictly between the ends, which also keeps the square roots of the
    // circular eases real.
    if (t >= 1) return 1;
    switch (e) {
        case Ease::Linear:
        // Custom has no formula here and runs linearly.
        case Ease::Custom:
            return t;
        case Ease::InSine:
            return 1 - std::cos(t * kHalfPi);
        case Ease::OutSine:
            return std::sin(t * kHalfPi);
        case Ease::InOutSine:
            return -0.5f * (std::cos(kPi * t) - 1);
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return t * (2 - t);
        case Ease::InOutQuad:
            // The second half is the first turned about the midpoint: 0.25 gives 0.125 and 0.75
            // gives 0.875.
            return t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic: {
            float u = 1 - t;
            return 1 - u * u * u;
        }
        case Ease::InOutCubic: {
            // The factor 4 brings both halves to 0.5 in the middle (4 * 0.125). The quartic and
            // quintic cases use 8 and 16 for the same reason.
            if (t < 0.5f) return 4 * t * t * t;
            float u = 1 - t;
            return 1 - 4 * u * u * u;
        }
        case Ease::InQuart:
            return t * t * t * t;
        case Ease::OutQuart: {
            float u = 1 - t;
            return 1 - u * u * u * u;
        }
        case Ease::InOutQuart: {
            if (t < 0.5f) return 8 * t * t * t * t;
            float u = 1 - t;
            return 1 - 8 * u * u * u * u;
        }
        case Ease::InQuint:
            return t * t * t * t * t;
        case Ease::OutQuint: {
            float u = 1 - t;
            return 1 - u * u * u * u * u;
        }
        case Ease::InOutQuint: {
            if (t < 0.5f) return 16 * t * t * t * t * t;
            float u = 1 - t;
            return 1 - 16 * u * u * u * u * u;
        }
        case Ease::InExpo:
            // Near t = 0 this tends to 2^-10, about 0.001, so the exact 0 comes from the early
            // return.
            return std::pow(2.0f, 10 * t - 10);
        case Ease::OutExpo:
            return 1 - std::pow(2.0f, -10 * t);
        case Ease::InOutExpo:
            return t < 0.5f ? std::pow(2.0f, 20 * t - 10) / 2 : (2 - std::pow(2.0f, -20 * t + 10)) / 2;
        case Ease::InCirc:
            return 1 - std::sqrt(1 - t * t);
        case Ease::OutCirc: {
            float u = t - 1;
            return std::sqrt(1 - u * u);
        }
        case Ease::InOutCirc: {
            float u = 2 * t;
            if (u < 1) return (1 - std::sqrt(1 - u * u)) / 2;
            // Moves the second half to -1..0: t = 0.75 gives u = -0.5 and a result of about 0.933.
            u -= 2;
            return (std::sqrt(1 - u * u) + 1) / 2;
        }
        case Ease::InBack: {
            float s = a != 0 ? a : 1.70158f;
            // Dips below 0 before rising: with the default s, t = 0.5 gives about -0.088. Callers
            // must accept values outside 0..1.
            return t * t * ((s + 1) * t - s);
        }
        case Ease::OutBack: {
            float s = a != 0 ? a : 1.70158f;
            float u = t - 1;
            return u * u * ((s + 1) * u + s) + 1;
        }
        case Ease::InOutBack: {
            float s = (a != 0 ? a : 1.70158f) * 1.525f;
            float u = 2 * t;
            if (u < 1) return 0.5f * (u * u * ((s + 1) * u - s));
            u -= 2;
            return 0.5f * (u * u * ((s + 1) * u + s) + 2);
        }
        case Ease::InElastic:
            // A period of 0 would divide by zero in the helper, so it is replaced first.
            return inElastic(t, a, p != 0 ? p : 0.3f);
        case Ease::OutElastic:
            return outElastic(t, a, p != 0 ? p : 0.3f);
        case Ease::InOutElastic:
            return inOutElastic(t, a, p != 0 ? p : 0.45f);
        case Ease::InBounce:
            // The out bounce mirrored in time and value: t = 0.5 gives 1 - 0.765625 = 0.234375.
            return 1 - outBounce(1 - t);
        case Ease::OutBounce:
            return outBounce(t);
        case Ease::InOutBounce:
            return t < 0.5f ? (1 - outBounce(1 - 2 * t)) / 2 : (1 + outBounce(2 * t - 1)) / 2;
    }
    // Reached only by a value that matches no case, which is then treated as linear.
    return t;
}

const char* easeName(Ease e) {
    for (const auto& n : kNames)
        if (n.e == e) return n.name;
    return "Linear";
}

// A null or unknown name returns false and leaves out unchanged. The match is case-sensitive.
bool easeFromName(const char* name, Ease& out) {
    if (!name) return false;
    for (const auto& n : kNames)
        if (std::strcmp(n.name, name) == 0) {
            out = n.e;
            return true;
        }
    return false;
}

// Keys must be in ascending time order. Without keys the curve is linear; outside their range the
// nearest end value holds.
float EaseCurve::evaluate(float t) const {
    if (keys.empty()) return t;
    if (t <= keys.front().time) return keys.front().value;
    if (t >= keys.back().time) return keys.back().value;
    // t lies strictly between the first and last key times here, so the search starts at the
    // second key and stops at the last one at the latest.
    size_t i = 1;
    while (i < keys.size() && keys[i].time < t) ++i;
    const Key& k0 = keys[i - 1];
    const Key& k1 = keys[i];
    float dt = k1.time - k0.time;
    if (dt <= 0) return k1.value;
    // Cubic Hermite interpolation on s from 0 to 1; tangents are slopes per unit of time, hence
    // the factor dt. With keys (0, 0) and (2, 10) and flat tangents, t = 0.5 gives s = 0.25, h01 =
    // 0.15625 and a result of 1.5625.
    float s = (t - k0.time) / dt;
    float s2 = s * s, s3 = s2 * s;
    float h00 = 2 * s3 - 3 * s2 + 1, h10 = s3 - 2 * s2 + s, h01 = -2 * s3 + 3 * s2, h11 = s3 - s2;
    return h00 * k0.value + h10 * dt * k0.outTangent + h01 * k1.value + h11 * dt * k1.inTangent;
}

}  // namespace zen
