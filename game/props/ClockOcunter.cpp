/*
 * Each tick lowers the stored target angle by 10 and tweens the needle there; Amount isn't
 * wrapped, so from 0 it runs -10, -20 and on past -360.
 */
#include "game/props/ClockOcunter.h"

#include "engine/scene/FieldCodecs.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"

using namespace zen;

ZEN_DEFINE_CLASS(ClockOcunter) {
    b.field("CLockNeedle", &ClockOcunter::CLockNeedle);
    b.field("Amount", &ClockOcunter::Amount);
    b.method("ClockTikTik", &ClockOcunter::ClockTikTik);
}

void ClockOcunter::ClockTikTik() {
    Amount -= 10;
    GameObject* needle = CLockNeedle.get();
    if (!needle) return;
    Tweens::rotate(needle->transform(), Vec3{0, 0, Amount}, 0.5f).link(this);
}
