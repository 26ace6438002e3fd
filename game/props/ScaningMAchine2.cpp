/*
 * Runs a timed show on the placed object: StartMachine locks it and starts the tilt and the move,
 * Washed starts water, particles and colour animation when the move completes, and PlayFireAnim
 * waits 3 s before settle ends it all. The steps share absc, the object in the show, and showing_,
 * which tells EndShow whether there is anything to cut short.
 */
#include "game/props/ScaningMAchine2.h"

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/FieldCodecs.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "game/core/Interactable.h"

using namespace zen;

ZEN_DEFINE_CLASS(ScaningMAchine2) {
    b.state("absc", &ScaningMAchine2::absc);
    b.field("AllLayerAnim", &ScaningMAchine2::AllLayerAnim);
    b.field("WaterSound", &ScaningMAchine2::WaterSound);
}

namespace {
// The particles sit on the first child of the placed object, not on the station; null if there is
// no object, no child or no particle system.
ParticleSystem* firstChildParticles(GameObject* g) {
    if (!g || g->transform().childCount() == 0) return nullptr;
    return g->transform().getChild(0)->gameObject().getComponent<ParticleSystem>();
}
}  // namespace

void ScaningMAchine2::StartMachine(Transform* parentPoint) {
    GameObject* o = placedOn(parentPoint);
    Interactable* it = o ? o->getComponent<Interactable>() : nullptr;
    // Tested before absc and showing_ change, so an object without an Interactable starts no show.
    if (!it) return;
    it->isAllowToDrag = false;
    absc = o;  // a second placement retargets the steps still pending
    showing_ = true;
    Tweens::rotate(o->transform(), {0, 0, -65}, 0.5f);
    Ref<Transform> point = parentPoint;
    // Tilt and move both take 0.5 s, but only the move carries the callback, so Washed is started
    // once per placement.
    Tweens::localMove(o->transform(), {-1.1f, 0.81f, 0}, 0.5f)
        .ease(Ease::Linear)
        .link(this)
        .onComplete([this, point] { Washed(point); });
    Log::info("place");
}

void ScaningMAchine2::Washed(const Ref<Transform>& point) {
    if (AudioSource* s = WaterSound.get()) s->play();
    if (ParticleSystem* ps = firstChildParticles(absc.get())) ps->play();
    Animator* anim = point.get() ? point->gameObject().getComponent<Animator>() : nullptr;
    const char* colours[] = {"green", "pink", "purple", "yellow"};
    for (size_t i = 0; i < 4; ++i) {  // the tag is read again for each test
        GameObject* o = placedOn(point.get());
        // Tag and state are paired by index: "pink" is 1 and plays AllLayerAnim[1]. A list shorter
        // than four leaves the later colours without an animation.
        if (o && anim && o->tag == colours[i] && i < AllLayerAnim.size()) anim->play(AllLayerAnim[i]);
    }
    startCoroutine(PlayFireAnim());
}

Task ScaningMAchine2::PlayFireAnim() {
    co_await wait(3.0f);
    settle();
}

void ScaningMAchine2::EndShow() {
    if (!showing_) return;
    // Drops the pending 3 s wait, which would otherwise call settle a second time after the object
    // has gone home.
    stopAllCoroutines();
    settle();
}

// The common end for a show that ran its time and one cut short. It may come before Washed has
// run, so it stops water and particles whether or not they were started.
void ScaningMAchine2::settle() {
    showing_ = false;
    if (ParticleSystem* ps = firstChildParticles(absc.get())) ps->stop();
    if (AudioSource* s = WaterSound.get()) s->stop();
    if (GameObject* o = absc.get()) {
        Tweens::kill(o->transform());  // the tilt and the move, if still running
        if (Interactable* it = o->getComponent<Interactable>()) it->ResetMe();
    }
}
