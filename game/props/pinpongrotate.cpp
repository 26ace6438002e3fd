/*
 * RayCallingOff runs one of two tween chains, chosen by iSAllow, and leaves the flag set for the
 * opposite one.
 */
#include "game/props/pinpongrotate.h"

#include "engine/scene/FieldCodecs.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"

using namespace zen;

ZEN_DEFINE_CLASS(pinpongrotate) {
    b.field("Abc2", &pinpongrotate::Abc2);
    b.field("Tray1", &pinpongrotate::Tray1);
    b.state("iSAllow", &pinpongrotate::iSAllow);
    b.method("RayCallingOn", &pinpongrotate::RayCallingOn);
    b.method("RayCallingOff", &pinpongrotate::RayCallingOff);
}

void pinpongrotate::RayCallingOn() {
    iSAllow = !iSAllow;
}

void pinpongrotate::RayCallingOff() {
    // The tween may finish after this component is gone, so its callback holds a Ref and looks it
    // up again.
    Ref<pinpongrotate> self(this);
    if (iSAllow) {
        GameObject* tray = Tray1.get();
        if (!tray) return;
        Tweens::moveY(tray->transform(), -2.68f, 0.5f).onComplete([self] {
            pinpongrotate* me = self.get();
            if (!me) return;
            for (const Ref<GameObject>& item : me->Abc2)
                if (GameObject* g = item.get()) Tweens::scale(g->transform(), Vec3{1, 1, 1}, 0.5f);
            // Cleared once the slide is over, whereas closing sets the flag at once.
            me->iSAllow = false;
        });
        return;
    }
    Ref<GameObject> tray(Tray1);
    for (const Ref<GameObject>& item : Abc2) {
        GameObject* g = item.get();
        if (!g) continue;
        // Each item's finished shrink starts the same tray move to the same height.
        Tweens::scale(g->transform(), Vec3{0, 0, 0}, 0.5f).onComplete([tray] {
            if (GameObject* t = tray.get()) Tweens::moveY(t->transform(), -2.46f, 0.5f);
        });
    }
    iSAllow = true;
}
