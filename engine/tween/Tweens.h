// The engine's tweens: builders that animate a transform, a sprite's colour or any value over
// game time, and control of every tween on a target. One scheduler owned by the engine advances
// them in the frame loop (after the update step and timed sequences); Runtime::reset() clears it.
//
//   Tweens::move(transform(), point->position(), 0.25f)          // default ease: OutQuad
//       .onComplete([area, point] { area->PlayObjectPlacedEvent(point); });
//   Tweens::localJump(transform(), {-15, -0.35f, 0}, 2, 3, 6.5f).ease(Ease::Linear);
//   Tweens::rotate(transform(), {0, 0, -65}, 0.5f);               // the shortest way
//   Tweens::colour(*sprite, {1, 1, 1, 0.5f}, 1).loops(-1);       // Restart by default
//   Tweens::pause(transform());                                   // every tween on it
//
// Targets: transform builders target the Transform, colour builders the component coloured, `to`
// whatever object is given (or none). The control functions match tweens by target; given a
// GameObject they also match the tweens of its Transform and other components.
// Children of sequences count too: a paused child stands still while its timeline goes on, and
// catches up with the timeline when played again.
#pragma once
#include <functional>
#include <type_traits>

#include "engine/core/Math.h"
#include "engine/scene/Object.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"

namespace zen {

class Transform;

struct Tweens {
    // --- position ---
    static Tween move(Transform& t, Vec3 end, float duration);
    static Tween localMove(Transform& t, Vec3 end, float duration);
    static Tween moveX(Transform& t, float end, float duration);
    static Tween moveY(Transform& t, float end, float duration);
    static Tween moveZ(Transform& t, float end, float duration);
    static Tween localMoveX(Transform& t, float end, float duration);
    static Tween localMoveY(Transform& t, float end, float duration);
    static Tween localMoveZ(Transform& t, float end, float duration);
    // Moves to `end` in a straight line while adding `numJumps` arcs of height `jumpPower` on y;
    // the ease shapes the progress along the whole path.
    static Tween jump(Transform& t, Vec3 end, float jumpPower, int numJumps, float duration);
    static Tween localJump(Transform& t, Vec3 end, float jumpPower, int numJumps, float duration);

    // --- rotation (Euler degrees or a quaternion; shortest way unless rotateMode says otherwise) ---
    static Tween rotate(Transform& t, Vec3 endEuler, float duration, RotateMode mode = RotateMode::Shortest);
    static Tween rotate(Transform& t, Quat end, float duration);
    static Tween localRotate(Transform& t, Vec3 endEuler, float duration,
                             RotateMode mode = RotateMode::Shortest);
    static Tween localRotate(Transform& t, Quat end, float duration);

    // --- scale (local) ---
    static Tween scale(Transform& t, Vec3 end, float duration);
    static Tween scale(Transform& t, float end, float duration);

    // --- colour and fill, through accessors (the tween module knows no renderer) ---
    static Tween colour(Object* target, std::function<Color()> get, std::function<void(Color)> set, Color end,
                        float duration);
    static Tween fillAmount(Object* target, std::function<float()> get, std::function<void(float)> set,
                            float end, float duration);
    // The `color` of a component that has one (sprite renderers, UI graphics), and its alpha alone.
    template <class R>
    requires requires(R& r) { r.color = Color{}; }
    static Tween colour(R& r, Color end, float duration) {
        return colour(
            &r, [&r] { return r.color; }, [&r](Color c) { r.color = c; }, end, duration);
    }
    template <class R>
    requires requires(R& r) { r.color.a = 0.0f; }
    static Tween fade(R& r, float endAlpha, float duration) {
        return to<float>(
            &r, [&r] { return r.color.a; }, [&r](float a) { r.color.a = a; }, endAlpha, duration);
    }

    // --- any value: float, Vec2, Vec3 or Color; target may be null (then it never dies by itself) ---
    // T is taken from `end`, so lambdas can be passed as accessors.
    template <class T>
    static Tween to(Object* target, std::type_identity_t<std::function<T()>> get,
                    std::type_identity_t<std::function<void(T)>> set, T end, float duration);
    template <class T, class O>
    static Tween to(const Ref<O>& target, std::type_identity_t<std::function<T()>> get,
                    std::type_identity_t<std::function<void(T)>> set, T end, float duration) {
        return to<T>(target.get(), std::move(get), std::move(set), end, duration);
    }

    // --- sequences ---
    static Sequence sequence(Object* target = nullptr);

    // --- control by target (returns how many tweens were affected) ---
    static int pause(Object& target);
    static int play(Object& target);
    static int kill(Object& target, bool complete = false);
    static int complete(Object& target);
    // Ends, without completing, only the rotation tweens on the target: a new turn then starts from
    // wherever the old one had got to instead of fighting it.
    static int killRotations(Object& target);
    // Any active tween on the target (paused ones too, unless playingOnly).
    static bool isTweening(Object& target, bool playingOnly = false);
    static int killAll(bool complete = false);

    // Active tweens (children of sequences included).
    static int activeCount();
    // Scales the game time of every tween that is not independentUpdate. Default 1.
    static void setTimeScale(float s);
    static float timeScale();
    // Ease of new tweens. OutQuad unless changed; Runtime::reset() restores it.
    static void setDefaultEase(Ease e);
    static Ease defaultEase();
};

// Packs the value types of `to` in four floats.
template <class T>
struct TweenValue;
template <>
struct TweenValue<float> {
    static constexpr int n = 1;
    static void put(float v, float* o) { o[0] = v; }
    static float get(const float* i) { return i[0]; }
};
template <>
struct TweenValue<Vec2> {
    static constexpr int n = 2;
    static void put(Vec2 v, float* o) { o[0] = v.x, o[1] = v.y; }
    static Vec2 get(const float* i) { return {i[0], i[1]}; }
};
template <>
struct TweenValue<Vec3> {
    static constexpr int n = 3;
    static void put(Vec3 v, float* o) { o[0] = v.x, o[1] = v.y, o[2] = v.z; }
    static Vec3 get(const float* i) { return {i[0], i[1], i[2]}; }
};
template <>
struct TweenValue<Color> {
    static constexpr int n = 4;
    static void put(Color v, float* o) { o[0] = v.r, o[1] = v.g, o[2] = v.b, o[3] = v.a; }
    static Color get(const float* i) { return {i[0], i[1], i[2], i[3]}; }
};

namespace detail {
Tween makeValueTween(Object* target, int n, std::function<void(float*)> get,
                     std::function<void(const float*)> set, const float* end, float duration);
}

template <class T>
Tween Tweens::to(Object* target, std::type_identity_t<std::function<T()>> get,
                 std::type_identity_t<std::function<void(T)>> set, T end, float duration) {
    using V = TweenValue<T>;
    float e[4] = {0, 0, 0, 0};
    V::put(end, e);
    return detail::makeValueTween(
        target, V::n, [g = std::move(get)](float* out) { V::put(g(), out); },
        [s = std::move(set)](const float* in) { s(V::get(in)); }, e, duration);
}

}  // namespace zen
