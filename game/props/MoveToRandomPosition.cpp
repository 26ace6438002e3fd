/*
 * Starts one linear tween on world x at start; loops(-1) repeats it without end, so nothing runs
 * per frame here.
 */
#include "game/props/MoveToRandomPosition.h"

#include "engine/scene/FieldCodecs.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"

using namespace zen;

ZEN_DEFINE_CLASS(MoveToRandomPosition) {}

void MoveToRandomPosition::start() {
    Tweens::moveX(transform(), 15.1f, 50).ease(Ease::Linear).loops(-1);
}
