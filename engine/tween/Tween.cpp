/*
 * Each option, control and query resolves its handle to a live scheduler record and works on that
 * record, so a handle whose tween has ended changes nothing and reads as zero, false or null.
 * Plain settings go into the record, while callbacks and a custom ease go into its separately
 * allocated extra block. Killing and completing are passed to the scheduler, which may run
 * callbacks before the call returns.
 */
#include "engine/tween/Tween.h"

#include <cmath>

#include "engine/scene/Object.h"
#include "engine/tween/TweenScheduler.h"

namespace zen {

namespace {
TweenScheduler& sched() {
    return TweenScheduler::get();
}
}  // namespace

Tween& Tween::ease(Ease e, float overshootOrAmplitude, float period) {
    if (auto* r = sched().find(*this)) {
        r->ease = e;
        r->easeA = overshootOrAmplitude;
        r->easeP = period;
    }
    return *this;
}

Tween& Tween::ease(std::function<float(float)> fn) {
    // An empty function is ignored and the present ease stays in place.
    if (auto* r = sched().find(*this); r && fn) {
        r->ease = Ease::Custom;
        sched().extra(*r).customEase = std::move(fn);
    }
    return *this;
}

Tween& Tween::ease(const EaseCurve& curve) {
    // The lambda holds its own copy of the curve, so the caller's curve may be a temporary.
    return ease(std::function<float(float)>([c = curve](float t) { return c.evaluate(t); }));
}

Tween& Tween::delay(float seconds) {
    if (auto* r = sched().find(*this); r && !r->started) {
        // Negative, NaN and infinite delays become 0. The frame loop counts delayLeft down, while
        // delay stays whole because a sequence needs it to lay out the child's slot.
        float d = std::isfinite(seconds) && seconds > 0 ? seconds : 0.0f;
        r->delay = r->delayLeft = d;
    }
    return *this;
}

Tween& Tween::loops(int count, LoopType type) {
    if (auto* r = sched().find(*this)) {
        r->loops = count < 0 ? -1 : (count == 0 ? 1 : count);
        r->loopType = type;
    }
    return *this;
}

Tween& Tween::relative(bool on) {
    // begin() reads this flag once to settle the end value, so it is frozen from then on.
    if (auto* r = sched().find(*this); r && !r->started) r->relative = on;
    return *this;
}

Tween& Tween::speedBased(bool on) {
    if (auto* r = sched().find(*this); r && !r->started) r->speedBased = on;
    return *this;
}

Tween& Tween::independentUpdate(bool on) {
    if (auto* r = sched().find(*this)) r->independent = on;
    return *this;
}

Tween& Tween::timeScale(float scale) {
    // A scale of 0, also used for negative and non-finite input, holds the tween still while
    // isPlaying() stays true.
    if (auto* r = sched().find(*this)) r->timeScale = std::isfinite(scale) && scale > 0 ? scale : 0.0f;
    return *this;
}

Tween& Tween::snapping(bool on) {
    if (auto* r = sched().find(*this)) r->snap = on;
    return *this;
}

Tween& Tween::link(Object* owner) {
    if (auto* r = sched().find(*this)) {
        // The owner is kept as slot and generation, not as a pointer, so nothing dangles once it
        // is destroyed. Null removes the link.
        r->hasLink = owner != nullptr;
        r->lSlot = owner ? owner->slot() : 0;
        r->lGen = owner ? owner->generation() : 0;
    }
    return *this;
}

#define ZEN_TWEEN_CALLBACK(name)                                                   \
    Tween& Tween::name(std::function<void()> fn) {                                 \
        if (auto* r = sched().find(*this)) sched().extra(*r).name = std::move(fn); \
        return *this;                                                              \
    }
ZEN_TWEEN_CALLBACK(onStart)
ZEN_TWEEN_CALLBACK(onUpdate)
ZEN_TWEEN_CALLBACK(onStepComplete)
ZEN_TWEEN_CALLBACK(onComplete)
ZEN_TWEEN_CALLBACK(onKill)
#undef ZEN_TWEEN_CALLBACK

void Tween::pause() {
    if (auto* r = sched().find(*this)) r->paused = true;
}

void Tween::play() {
    if (auto* r = sched().find(*this)) r->paused = false;
}

void Tween::togglePause() {
    if (auto* r = sched().find(*this)) r->paused = !r->paused;
}

void Tween::kill(bool complete) {
    auto* r = sched().find(*this);
    if (!r) return;
    if (complete && !r->owned) sched().complete(*r);
    // Completing can end the tween and let its record be compacted away, so the old pointer must
    // not be used and the handle is looked up again.
    if ((r = sched().find(*this))) sched().kill(*r);
}

void Tween::complete() {
    if (auto* r = sched().find(*this)) sched().complete(*r);
}

bool Tween::isActive() const {
    return sched().find(*this) != nullptr;
}

bool Tween::isPlaying() const {
    auto* r = sched().find(*this);
    return r && !r->paused;
}

bool Tween::isStarted() const {
    auto* r = sched().find(*this);
    return r && r->started;
}

float Tween::duration() const {
    auto* r = sched().find(*this);
    return r ? r->duration : 0.0f;
}

float Tween::elapsed() const {
    auto* r = sched().find(*this);
    return r ? static_cast<float>(r->elapsed) : 0.0f;
}

int Tween::completedLoops() const {
    auto* r = sched().find(*this);
    return r ? r->completed : 0;
}

Object* Tween::target() const {
    auto* r = sched().find(*this);
    return r && r->hasTarget ? Object::lookup(r->tSlot, r->tGen) : nullptr;
}

}  // namespace zen
