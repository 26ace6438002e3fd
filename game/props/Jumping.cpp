/*
 * Polls the child count and uses two flags to catch the moments when the holder fills and empties.
 * Filling sets chek1 and clears chek2, which arms the emptying branch; emptying reverses both,
 * ready for the next object.
 */
#include "game/props/Jumping.h"

#include "engine/anim/Animator.h"
#include "engine/scene/FieldCodecs.h"
#include "engine/scene/GameObject.h"

using namespace zen;

ZEN_DEFINE_CLASS(Jumping) {
    b.state("chek1", &Jumping::chek1);
    b.state("chek2", &Jumping::chek2);
    b.method("Callingjumpgin", &Jumping::Callingjumpgin);
}

void Jumping::start() {
    // Keeps a holder that starts empty from running the emptying branch.
    chek2 = true;
}

void Jumping::update() {
    int n = transform().childCount();
    if (!chek1 && n > 0) {
        chek1 = true;
        chek2 = false;
        invoke("Callingjumpgin", 1.5f);
    }
    if (!chek2 && n == 0) {
        chek1 = false;
        chek2 = true;
        if (Animator* a = transform().root()->gameObject().getComponent<Animator>()) {
            a->setEnabled(false);
            a->rebind();
        }
    }
}

void Jumping::Callingjumpgin() {
    if (Animator* a = transform().root()->gameObject().getComponent<Animator>()) a->setEnabled(true);
}
