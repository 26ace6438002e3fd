/*
 * Polls the gate's position each update and uses a1 to act only on a change, so the button is
 * switched and the log written once per opening or closing.
 */
#include "game/props/GateBtncontroller.h"

#include "engine/core/Log.h"
#include "engine/scene/FieldCodecs.h"
#include "engine/scene/GameObject.h"

using namespace zen;

ZEN_DEFINE_CLASS(GateBtncontroller) {
    b.state("a1", &GateBtncontroller::a1);
    b.field("Btn", &GateBtncontroller::Btn);
}

void GateBtncontroller::update() {
    if (transform().childCount() == 0) return;  // no gate
    float x = transform().getChild(0)->localPosition().x;
    if (x > -1.65f && !a1) {
        a1 = true;
        Log::info("True");
        if (GameObject* b = Btn.get()) b->setActive(false);
    }
    // At -1.7 neither test holds, so the last state stays.
    if (x == -1.65f && a1) {
        a1 = false;
        Log::info("False");
        if (GameObject* b = Btn.get()) b->setActive(true);
    }
}
