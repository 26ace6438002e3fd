/*
 * A coroutine started in start moves the object in small steps until its position matches the
 * target, then ends.
 */
#include "game/props/ButerFlyMovement.h"

#include "engine/core/Random.h"
#include "engine/scene/FieldCodecs.h"
#include "engine/scene/Runtime.h"

using namespace zen;

ZEN_DEFINE_CLASS(ButerFlyMovement) {
    b.state("Tempostion", &ButerFlyMovement::Tempostion);
}

void ButerFlyMovement::start() {
    float x = Random::range(97.0f, 376.0f);
    float y = Random::range(-240.0f, -121.0f);
    Tempostion = {x, y, 0};
    startCoroutine(Moevent());
}

namespace {
Vec3 moveTowards(Vec3 from, Vec3 to, float maxStep) {
    Vec3 d = to - from;
    float len = d.length();
    // Landing exactly on the target prevents overshoot, and the zero test keeps the division below
    // from dividing by zero.
    if (len <= maxStep || len == 0) return to;
    return from + d * (maxStep / len);
}
}  // namespace

Task ButerFlyMovement::Moevent() {
    for (;;) {
        co_await wait(0.005f);
        // "Differs" as positions are compared in the engine: closer than 1e-5 counts as equal.
        Vec3 d = transform().position() - Tempostion;
        if (d.x * d.x + d.y * d.y + d.z * d.z < 1e-10f) co_return;
        // The step follows the frame time, not the wait: a 0.02 s frame moves it at most 0.42
        // units.
        transform().setLocalPosition(
            moveTowards(transform().localPosition(), Tempostion, Time::deltaTime() * 21));
    }
}
