/*
 * Listens for placements while enabled and starts a ride for each, asking the virtual kind() every
 * time.
 */
#include "game/props/SlideBase.h"

#include "engine/scene/FieldCodecs.h"

using namespace zen;

ZEN_DEFINE_CLASS(SlideBase) {}

void SlideBase::onEnable() {
    area_.listen(this, &SlideBase::OnSlide);
}

void SlideBase::onDisable() {
    area_.stop();
}

void SlideBase::OnSlide(Transform* parent1) {
    slides::ride(parent1, kind());
}
