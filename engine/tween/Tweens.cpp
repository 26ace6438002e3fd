/*
 * Turns builder calls into records of the one TweenScheduler and hands back handles to them. Apart
 * from sequence(), the builders all end in make(), which creates the record and stores the end
 * value as plain floats in `input`; no start value is read here. Accessor tweens pass through the
 * header's to<T>(), which wraps typed callbacks as float-array ones, and return here in
 * makeValueTween(). The control functions hold no state themselves and act on the scheduler, by
 * target or as a whole.
 */
#include "engine/tween/Tweens.h"

#include <cmath>

#include "engine/scene/Transform.h"
#include "engine/tween/TweenScheduler.h"

namespace zen {

namespace {

using Kind = TweenScheduler::Kind;
TweenScheduler& sched() {
    return TweenScheduler::get();
}

// `end` must hold at least `n` floats, and `n` may not exceed 4, the size of Rec::input. An axis
// tween passes n = 1, so its value sits in input[0] whatever the axis, and `axis` tells which
// coordinate it is meant for.
Tween make(Kind kind, Object* target, float duration, const float* end, int n, uint8_t axis = 0) {
    Tween t = sched().create(kind, target, duration);
    auto* r = sched().find(t);
    r->n = static_cast<uint8_t>(n);
    r->axis = axis;
    // Copied rather than referenced, because callers pass the address of a local array or of a
    // parameter that is gone once they return.
    for (int c = 0; c < n; ++c) r->input[c] = end[c];
    return t;
}

Tween vec(Kind kind, Transform& t, Vec3 end, float duration) {
    float e[3] = {end.x, end.y, end.z};
    return make(kind, &t, duration, e, 3);
}

Tween axis(Kind kind, Transform& t, float end, float duration, uint8_t a) {
    return make(kind, &t, duration, &end, 1, a);
}

// The tolerance applies to the squared length: {0, 0, 0, 2} gives n2 = 4 and is normalized, while
// a value within 1e-6 of 1 is stored untouched.
Tween quat(Kind kind, Transform& t, Quat end, float duration) {
    float n2 = Quat::dot(end, end);
    Quat q = std::fabs(n2 - 1) < 1e-6f ? end : end.normalized();  // keep unit input bit-exact
    float e[4] = {q.x, q.y, q.z, q.w};
    return make(kind, &t, duration, e, 4);
}

Tween jumpTween(Kind kind, Transform& t, Vec3 end, float power, int jumps, float duration) {
    Tween tw = vec(kind, t, end, duration);
    // Looked up again through the handle, since vec() returns no record pointer. Such pointers are
    // for immediate use only: records live in a vector, so creating another tween can move them.
    auto* r = sched().find(tw);
    r->jumpPower = power;
    // A count of 0 or -2 is stored as 1, so a jump tween always has at least one arc.
    r->jumps = jumps < 1 ? 1 : jumps;
    return tw;
}

}  // namespace

Tween Tweens::move(Transform& t, Vec3 end, float d) {
    return vec(Kind::Move, t, end, d);
}
Tween Tweens::localMove(Transform& t, Vec3 end, float d) {
    return vec(Kind::LocalMove, t, end, d);
}
Tween Tweens::moveX(Transform& t, float end, float d) {
    return axis(Kind::MoveAxis, t, end, d, 0);
}
Tween Tweens::moveY(Transform& t, float end, float d) {
    return axis(Kind::MoveAxis, t, end, d, 1);
}
Tween Tweens::moveZ(Transform& t, float end, float d) {
    return axis(Kind::MoveAxis, t, end, d, 2);
}
Tween Tweens::localMoveX(Transform& t, float end, float d) {
    return axis(Kind::LocalMoveAxis, t, end, d, 0);
}
Tween Tweens::localMoveY(Transform& t, float end, float d) {
    return axis(Kind::LocalMoveAxis, t, end, d, 1);
}
Tween Tweens::localMoveZ(Transform& t, float end, float d) {
    return axis(Kind::LocalMoveAxis, t, end, d, 2);
}

Tween Tweens::jump(Transform& t, Vec3 end, float power, int jumps, float d) {
    return jumpTween(Kind::Jump, t, end, power, jumps, d);
}
Tween Tweens::localJump(Transform& t, Vec3 end, float power, int jumps, float d) {
    return jumpTween(Kind::LocalJump, t, end, power, jumps, d);
}

Tween Tweens::rotate(Transform& t, Vec3 e, float d, RotateMode mode) {
    // Euler angles are kept as three numbers here, so {0, 0, 720} stays two full turns in the
    // record. A quaternion holds only an orientation, in which those turns would vanish.
    if (mode == RotateMode::FastBeyond360) return vec(Kind::RotateEuler, t, e, d);
    return quat(Kind::Rotate, t, Quat::euler(e), d);
}
Tween Tweens::rotate(Transform& t, Quat end, float d) {
    return quat(Kind::Rotate, t, end, d);
}
Tween Tweens::localRotate(Transform& t, Vec3 e, float d, RotateMode mode) {
    if (mode == RotateMode::FastBeyond360) return vec(Kind::LocalRotateEuler, t, e, d);
    return quat(Kind::LocalRotate, t, Quat::euler(e), d);
}
Tween Tweens::localRotate(Transform& t, Quat end, float d) {
    return quat(Kind::LocalRotate, t, end, d);
}

Tween Tweens::scale(Transform& t, Vec3 end, float d) {
    return vec(Kind::Scale, t, end, d);
}
Tween Tweens::scale(Transform& t, float end, float d) {
    return vec(Kind::Scale, t, {end, end, end}, d);
}

Tween Tweens::colour(Object* target, std::function<Color()> get, std::function<void(Color)> set, Color end,
                     float d) {
    return to<Color>(target, std::move(get), std::move(set), end, d);
}
Tween Tweens::fillAmount(Object* target, std::function<float()> get, std::function<void(float)> set,
                         float end, float d) {
    return to<float>(target, std::move(get), std::move(set), end, d);
}

// `n` is the number of floats that both callbacks exchange and that `end` holds: 1 for a float, 4
// for a Color. The callbacks go into the record's Extra, which keeps the record itself small.
Tween detail::makeValueTween(Object* target, int n, std::function<void(float*)> get,
                             std::function<void(const float*)> set, const float* end, float d) {
    Tween t = make(Kind::Value, target, d, end, n);
    auto& x = sched().extra(*sched().find(t));
    x.get = std::move(get);
    x.set = std::move(set);
    return t;
}

// Skips make(), as there is no end value to store. Tween and Sequence identify a record by the
// same slot and generation, so the handle is simply rewrapped.
Sequence Tweens::sequence(Object* target) {
    Tween t = sched().create(Kind::Sequence, target, 0);
    return Sequence(t.slot_, t.gen_);
}

int Tweens::pause(Object& t) {
    return sched().forTarget(t, TweenScheduler::Op::Pause);
}
int Tweens::play(Object& t) {
    return sched().forTarget(t, TweenScheduler::Op::Play);
}
int Tweens::kill(Object& t, bool complete) {
    return sched().forTarget(t, complete ? TweenScheduler::Op::KillComplete : TweenScheduler::Op::Kill);
}
int Tweens::killRotations(Object& t) {
    return sched().forTarget(t, TweenScheduler::Op::KillRotations);
}
int Tweens::complete(Object& t) {
    return sched().forTarget(t, TweenScheduler::Op::Complete);
}
bool Tweens::isTweening(Object& t, bool playingOnly) {
    return sched().forTarget(t, playingOnly ? TweenScheduler::Op::CountPlaying : TweenScheduler::Op::Count) >
           0;
}
int Tweens::killAll(bool complete) {
    return sched().killAll(complete);
}
int Tweens::activeCount() {
    return sched().activeCount();
}
void Tweens::setTimeScale(float s) {
    // Zero, negative and NaN input all fail `s > 0` and store 0, so this setter cannot make tween
    // time run backwards.
    sched().timeScale = s > 0 ? s : 0.0f;
}
float Tweens::timeScale() {
    return sched().timeScale;
}
void Tweens::setDefaultEase(Ease e) {
    // Custom needs a function stored per tween (Extra::customEase), which a shared default cannot
    // supply, so it falls back to OutQuad.
    sched().defaultEase = e == Ease::Custom ? Ease::OutQuad : e;
}
Ease Tweens::defaultEase() {
    return sched().defaultEase;
}

}  // namespace zen
