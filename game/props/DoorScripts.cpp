/*
 * Whether the door is closed is read from closeDoor's object itself, not from a flag, and a tap
 * uses that to pick openTheDoor or lockTheDoor. Those two switch the pictures and the button
 * together, so they stay in step. Taps arrive through MainScript::OnMouseDown while the component
 * is enabled.
 */
#include "game/props/DoorScripts.h"

#include "engine/render/Camera.h"
#include "engine/scene/FieldCodecs.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/UIButton.h"
#include "game/core/MainScript.h"
#include "game/core/SoundManager.h"

using namespace zen;

ZEN_DEFINE_CLASS(DoorScripts) {
    b.field("openDoor", &DoorScripts::openDoor);
    b.field("closeDoor", &DoorScripts::closeDoor);
    b.field("nextButton", &DoorScripts::nextButton);
    b.field("openingSound", &DoorScripts::openingSound);
    b.field("closingSound", &DoorScripts::closingSound);
    b.method("lockTheDoor", &DoorScripts::lockTheDoor);
    b.method("openTheDoor", &DoorScripts::openTheDoor);
}

void DoorScripts::onEnable() {
    MainScript::OnMouseDown.add(this, &DoorScripts::OnTouchBegin);
    subscribed_ = true;
}

void DoorScripts::onDisable() {
    if (subscribed_) MainScript::OnMouseDown.remove(this, &DoorScripts::OnTouchBegin);
    subscribed_ = false;
}

void DoorScripts::start() {
    // Goes through the ordinary close, so the pictures and button get a known state and the
    // closing sound is requested too.
    lockTheDoor();
}

namespace {
void setActive(Component* c, bool on) {
    if (c) c->gameObject().setActive(on);
}
void effect(const DoorScripts::Clip& clip) {
    if (SoundManager* sm = SoundManager::instance) sm->PlayEffect(clip);
}
}  // namespace

void DoorScripts::OnTouchBegin(Vec3 screenPosition) {
    Camera* cam = Camera::main();
    if (!cam) return;
    Vec3 p = cam->screenToWorldPoint(screenPosition);
    // contains3D gets a depth as well, so the tap is put on the plane z = 0.
    p.z = 0;
    BoxCollider2D* closed = closeDoor.get();
    if (closed && closed->gameObject().activeSelf()) {
        if (closed->bounds().contains3D(p)) openTheDoor();
        // Returning here keeps the tap that opened the door from reaching the open zones and
        // closing it again.
        return;
    }
    // Both open zones are tested: a point inside both closes the door twice.
    for (size_t i = 0; i < 2 && i < openDoor.size(); ++i)
        if (BoxCollider2D* zone = openDoor[i].get(); zone && zone->bounds().contains3D(p)) lockTheDoor();
}

void DoorScripts::lockTheDoor() {
    effect(closingSound);
    setActive(closeDoor.get(), true);
    if (!openDoor.empty()) setActive(openDoor[0].get(), false);
    setActive(nextButton.get(), false);
}

void DoorScripts::openTheDoor() {
    effect(openingSound);
    setActive(closeDoor.get(), false);
    if (!openDoor.empty()) setActive(openDoor[0].get(), true);
    setActive(nextButton.get(), true);
}
