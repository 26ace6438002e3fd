// Easing functions: map the linear progress t in [0, 1] of a tween to the eased progress.
// Every built-in function returns exactly 0 at t = 0 and exactly 1 at t = 1, so a tween lands
// on its end value. Back and Elastic may leave [0, 1] in between (overshoot).
//
// The default ease of every tween and of Tweens::defaultEase is OutQuad (fast start, gentle stop),
// the usual default of tween libraries; sequences default to Linear on their own timeline.
#pragma once
#include <functional>
#include <vector>

namespace zen {

enum class Ease : unsigned char {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
    Custom,  // a function or an EaseCurve set on the tween
};

// Overshoot of Back (default 1.70158) and amplitude of Elastic (default 1); period of Elastic
// (default 0.3 for In/Out, 0.45 for InOut). Pass 0 for the defaults.
float evaluateEase(Ease e, float t, float overshootOrAmplitude = 0, float period = 0);

// Name of an ease ("OutQuad") and the reverse lookup; false for an unknown name.
const char* easeName(Ease e);
bool easeFromName(const char* name, Ease& out);

// A keyframed curve (time, value, in and out tangents) evaluated with cubic Hermite segments, as
// curve editors produce; clamped to its first and last key outside their times.
struct EaseCurve {
    struct Key {
        float time = 0, value = 0, inTangent = 0, outTangent = 0;
    };
    std::vector<Key> keys;  // sorted by time

    EaseCurve() = default;
    explicit EaseCurve(std::vector<Key> k) : keys(std::move(k)) {}
    // Straight line from (0, 0) to (1, 1) and the classic ease-in-out S curve.
    static EaseCurve linear() { return EaseCurve({{0, 0, 1, 1}, {1, 1, 1, 1}}); }
    static EaseCurve easeInOut() { return EaseCurve({{0, 0, 0, 0}, {1, 1, 0, 0}}); }
    float evaluate(float t) const;
};

}  // namespace zen
