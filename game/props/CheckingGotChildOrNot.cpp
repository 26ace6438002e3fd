/*
 * Polls the child count every frame and uses chek as a latch, so the effect starts once per
 * filling.
 */
#include "game/props/CheckingGotChildOrNot.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/FieldCodecs.h"
#include "engine/scene/GameObject.h"

using namespace zen;

ZEN_DEFINE_CLASS(CheckingGotChildOrNot) {
    b.field("chek", &CheckingGotChildOrNot::chek);
    b.field("IceCreamBtn", &CheckingGotChildOrNot::IceCreamBtn);
}

void CheckingGotChildOrNot::start() {
    chek = false;
    Log::info(std::to_string(transform().childCount()));
}

void CheckingGotChildOrNot::update() {
    GameObject* target = IceCreamBtn.get();
    ParticleSystem* ps = target ? target->getComponent<ParticleSystem>() : nullptr;
    // Going from 0 to 2 children plays once, 2 to 1 changes nothing, and 0 stops the effect and
    // readies the latch for the next filling.
    if (!chek && transform().childCount() > 0) {
        chek = true;
        if (ps) ps->play();
    }
    if (transform().childCount() == 0) {
        chek = false;
        if (ps) ps->stop();
    }
}
