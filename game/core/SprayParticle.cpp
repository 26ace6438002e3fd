/*
 * Starts the particle system on pointer down and stops it on pointer up, if one is assigned.
 */
#include "game/core/SprayParticle.h"

#include "engine/scene/FieldCodecs.h"

using namespace zen;

ZEN_DEFINE_CLASS(SprayParticle) {
    b.field("spr", &SprayParticle::spr);
}

void SprayParticle::onPointerDown() {
    if (ParticleSystem* ps = spr.get()) ps->play();
}

void SprayParticle::onPointerUp() {
    if (ParticleSystem* ps = spr.get()) ps->stop();
}
