/*
 * One press handler serves three kinds of switch, picked by isParticleSystemBased and then
 * isParticleLoopBased. It reads touchCount first to learn which way the press goes and changes the
 * flag only afterwards, so the order inside each branch matters. The sound goes through one audio
 * source found or made in start, which the timed stop of a burst uses too.
 */
#include "game/persistence/SwitcherObject.h"

#include "engine/physics/BoxCollider2D.h"
#include "engine/scene/FieldCodecs.h"
#include "engine/scene/GameObject.h"
#include "game/core/CameraController.h"

using namespace zen;

ZEN_DEFINE_CLASS(SwitcherObject) {
    b.field("isParticleSystemBased", &SwitcherObject::isParticleSystemBased);
    b.field("arrayOfToTurnOn", &SwitcherObject::arrayOfToTurnOn);
    b.field("arrayOfParticleSystems", &SwitcherObject::arrayOfParticleSystems);
    b.field("isParticleLoopBased", &SwitcherObject::isParticleLoopBased);
    b.field("tappingSound", &SwitcherObject::tappingSound);
    b.state("audioSourceObject", &SwitcherObject::audioSourceObject);
    b.field("touchCount", &SwitcherObject::touchCount);
    b.method("OnMouseDown", &SwitcherObject::OnMouseDown);
}

void SwitcherObject::start() {
    audioSourceObject = gameObject().getComponent<AudioSource>();
    // As a trigger the box still detects contact but pushes nothing away.
    if (auto* box = gameObject().getComponent<BoxCollider2D>()) box->isTrigger = true;
    // The loop and the 0.3 volume are given only to a source made here; one already on the object
    // keeps its own settings.
    if (!audioSourceObject) {
        auto* src = gameObject().addComponent<AudioSource>();
        src->playOnAwake = false;
        src->loop = true;
        src->volume = 0.3f;
        audioSourceObject = src;
    }
}

void SwitcherObject::OnMouseDown() {
    // Held until onPointerUp clears it again.
    CameraController::stop = true;
    AudioSource* src = audioSourceObject.get();
    if (!isParticleSystemBased) {
        if (src && tappingSound) src->playOneShot(tappingSound);
        // The flag is passed on before it flips: from true, the first press activates the objects
        // and leaves false, and the second deactivates them and leaves true.
        for (const auto& ref : arrayOfToTurnOn)
            if (GameObject* g = ref.get()) g->setActive(touchCount);
        touchCount = !touchCount;
        return;
    }
    if (touchCount) {
        if (src) {
            src->clip = tappingSound;
            src->play();
        }
        for (const auto& ref : arrayOfParticleSystems)
            if (ParticleSystem* ps = ref.get()) ps->play();
        if (!isParticleLoopBased) {
            // A burst: its sound stops after the first effect's duration; the flag stays set, so
            // the restore never replays it.
            if (!arrayOfParticleSystems.empty())
                if (ParticleSystem* first = arrayOfParticleSystems.front().get())
                    startCoroutine(TurnOffSoundAfterTime(first->duration));
            return;
        }
        touchCount = false;
        return;
    }
    // Reached only with the flag false, when looping effects were switched on by an earlier press.
    if (src) {
        src->stop();
        src->clip = nullptr;
    }
    for (const auto& ref : arrayOfParticleSystems)
        if (ParticleSystem* ps = ref.get()) ps->stop();
    touchCount = true;
}

Task SwitcherObject::TurnOffSoundAfterTime(float timer) {
    co_await wait(timer);
    if (AudioSource* src = audioSourceObject.get()) {
        src->stop();
        src->clip = nullptr;
    }
}

void SwitcherObject::onPointerUp() {
    CameraController::stop = false;
}
