/*
 * A single endless coroutine, started in awake, does all the blinking by switching alpha between 0
 * and 1.
 */
#include "game/props/BlinkEffect.h"

#include "engine/core/Random.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/FieldCodecs.h"
#include "engine/ui/UIImage.h"

using namespace zen;

ZEN_DEFINE_CLASS(BlinkEffect) {
    b.field("time", &BlinkEffect::time);
}

void BlinkEffect::awake() {
    startCoroutine(blinkEffect());
}

void BlinkEffect::SetColour(float alpha) {
    // The whole colour is replaced, so a tint set on the sprite or image becomes white.
    if (auto* sr = getComponent<SpriteRenderer>()) sr->color = Color{1, 1, 1, alpha};
    if (auto* im = getComponent<UIImage>()) im->color = Color{1, 1, 1, alpha};
}

Task BlinkEffect::blinkEffect() {
    for (;;) {
        SetColour(0);
        time = Random::range(0.0f, 1.0f);
        co_await wait(time);
        SetColour(1);
        time = Random::range(0.5f, 1.5f);
        co_await wait(time);
    }
}
