/*
 * Two tweens keep each other going: the completion of each swing starts the opposite one, so no
 * update is needed.
 */
#include "game/props/BallonRandomRotation.h"

#include "engine/core/Random.h"
#include "engine/scene/FieldCodecs.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"

using namespace zen;

ZEN_DEFINE_CLASS(BallonRandomRotation) {}

void BallonRandomRotation::start() {
    SwingRight();
}

void BallonRandomRotation::SwingRight() {
    // The completion looks the component up through a Ref, so if it has gone by then, the chain
    // ends there.
    Ref<BallonRandomRotation> self(this);
    Tweens::rotate(transform(), Vec3{0, 0, Random::range(2.0f, 46.0f)}, 1)
        .ease(Ease::Linear)
        .onComplete([self] {
            if (auto* me = self.get()) me->SwingLeft();
        });
}

void BallonRandomRotation::SwingLeft() {
    Ref<BallonRandomRotation> self(this);
    Tweens::rotate(transform(), Vec3{0, 0, Random::range(-46.0f, -2.0f)}, 1)
        .ease(Ease::Linear)
        .onComplete([self] {
            if (auto* me = self.get()) me->SwingRight();
        });
}
