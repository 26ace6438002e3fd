/*
 * A dispenser whose released object slides out of a machine instead of appearing at once. A press
 * places the object at the release point and SlideOut starts the machine's animator, particles and
 * sound along with a tween; the tween's completion stops them and only then reports the
 * interaction.
 */
#include "game/persistence/ObjectGenerator2.h"

#include "engine/anim/Animator.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/FieldCodecs.h"
#include "engine/tween/Tweens.h"
#include "game/persistence/DispenserPress.h"

using namespace zen;

ZEN_DEFINE_CLASS(ObjectGenerator2) {
    b.field("arrayOfObjectsHolding", &ObjectGenerator2::arrayOfObjectsHolding);
    b.field("isObjectToHideAutoAtStart", &ObjectGenerator2::isObjectToHideAutoAtStart);
    b.field("currentIndexToActive", &ObjectGenerator2::currentIndexToActive);
    b.field("instantiationPoint", &ObjectGenerator2::instantiationPoint);
    b.field("isGenerateInfinite", &ObjectGenerator2::isGenerateInfinite);
    b.field("isObjectPickWhenClick", &ObjectGenerator2::isObjectPickWhenClick);
    b.field("Mac", &ObjectGenerator2::Mac);
    b.field("tappingSound", &ObjectGenerator2::tappingSound);
    b.method("OnMouseDown", &ObjectGenerator2::OnMouseDown);
}

namespace {
ParticleSystem* macParticles(GameObject* mac) {
    // The particle system is looked for on the first child only; a machine without children, or a
    // child without the component, gives null and the effect is skipped.
    if (!mac || mac->transform().childCount() < 1) return nullptr;
    return mac->transform().getChild(0)->gameObject().getComponent<ParticleSystem>();
}
// Looks the object up by name on each call; if it or its audio source is missing, the slide simply
// runs without sound.
void fridgeHum(bool on) {
    GameObject* fridge = GameObject::find("Fridge");
    AudioSource* src = fridge ? fridge->getComponent<AudioSource>() : nullptr;
    if (!src) return;
    if (on)
        src->play();
    else
        src->stop();
}
}  // namespace

void ObjectGenerator2::start() {
    dispenser::hideAtStart(*this);
}

void ObjectGenerator2::OnMouseDown() {
    Transform* point = instantiationPoint.get();
    // The slide needs the machine with its animator; without them the press hands nothing out.
    GameObject* mac = Mac.get();
    bool ready = point && mac && mac->getComponent<Animator>();
    dispenser::press(*this, ready, [this, point](GameObject& o, Interactable&) {
        o.transform().setPosition(point->position());
        SlideOut(o);
    });
}

void ObjectGenerator2::SlideOut(GameObject& o) {
    // Used without a null check, because OnMouseDown includes the machine in its ready flag.
    GameObject* mac = Mac.get();
    if (auto* a = mac->getComponent<Animator>()) a->setEnabled(true);
    if (ParticleSystem* ps = macParticles(mac)) ps->play();
    fridgeHum(true);
    Ref<GameObject> moved(&o);
    Ref<GameObject> macRef(mac);
    // Slides 2 units along x in 1.5 seconds, so an object at x = 3 ends at 5. The callback runs
    // later, when the object or the machine may be gone, so it captures Refs and tests each again.
    Tweens::moveX(o.transform(), o.transform().position().x + 2, 1.5f).onComplete([moved, macRef] {
        fridgeHum(false);
        if (GameObject* g = moved.get())
            if (auto* it = g->getComponent<Interactable>()) it->InteractedWith();
        if (GameObject* m = macRef.get()) {
            if (auto* a = m->getComponent<Animator>()) a->setEnabled(false);
            if (ParticleSystem* ps = macParticles(m)) ps->stop();
        }
    });
}

void ObjectGenerator2::onPointerUp() {
    CameraController::stop = false;
}
