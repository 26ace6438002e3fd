/*
 * The two door buttons and the two temperature buttons are wired in start and unwired in
 * onDestroy. OffButton closes the doors and starts the hatching coroutine, which works through the
 * places in order and ends by calling OnButton itself, so doors, lamp and buttons return to the
 * open state without a press. The temperature side is separate: counter picks the neon light to
 * switch, and each press also shifts the lamp's alpha.
 */
#include "game/props/ChickMachine.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/FieldCodecs.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/UIButton.h"
#include "game/core/Interactable.h"

using namespace zen;

ZEN_DEFINE_CLASS(ChickMachine) {
    b.field("arrayOfChickPoints", &ChickMachine::arrayOfChickPoints);
    b.field("eggPrefab", &ChickMachine::eggPrefab);
    b.field("LightObject", &ChickMachine::LightObject);
    b.field("onButton", &ChickMachine::onButton);
    b.field("offButton", &ChickMachine::offButton);
    b.field("arrayOfDoors", &ChickMachine::arrayOfDoors);
    b.field("dayCounterDisplay", &ChickMachine::dayCounterDisplay);
    b.field("increaseDayButton", &ChickMachine::increaseDayButton);
    b.field("deincreaseDayButton", &ChickMachine::deincreaseDayButton);
    b.field("TempCounterDisplay", &ChickMachine::TempCounterDisplay);
    b.field("increaseTempButton", &ChickMachine::increaseTempButton);
    b.field("deincreaseTempButton", &ChickMachine::deincreaseTempButton);
    b.field("hatchingSound", &ChickMachine::hatchingSound);
    b.field("NeonLight", &ChickMachine::NeonLight);
    b.field("arrayOfChickAreas", &ChickMachine::arrayOfChickAreas);
    b.state("counter", &ChickMachine::counter);
    b.method("OnButton", &ChickMachine::OnButton);
    b.method("OffButton", &ChickMachine::OffButton);
    b.method("TempPlusButton", &ChickMachine::TempPlusButton);
    b.method("TempMinusButton", &ChickMachine::TempMinusButton);
}

// Subscribes one method to a button and records the pair, so that onDestroy can remove exactly
// what was added. A null button is skipped, which lets a scene leave any of them out.
void ChickMachine::Listen(UIButton* button, void (ChickMachine::*op)()) {
    if (!button) return;
    // Held by reference, so a button that outlives the incubator calls nothing.
    Ref<ChickMachine> self(this);
    // The key is built from the object and the method; removal has to build it from the same two.
    button->onClick.add(Event<>::keyOf(this, op), [self, op] {
        if (ChickMachine* me = self.get()) (me->*op)();
    });
    listening.emplace_back(button, op);
}

void ChickMachine::start() {
    auto buttonOf = [](const Ref<GameObject>& g) { return g ? g->getComponent<UIButton>() : nullptr; };
    Listen(buttonOf(onButton), &ChickMachine::OnButton);
    Listen(buttonOf(offButton), &ChickMachine::OffButton);
    Listen(increaseTempButton.get(), &ChickMachine::TempPlusButton);
    Listen(deincreaseTempButton.get(), &ChickMachine::TempMinusButton);
}

void ChickMachine::onDestroy() {
    for (auto& [button, op] : listening)
        if (UIButton* b = button.get()) b->onClick.remove(Event<>::keyOf(this, op));
    listening.clear();
}

void ChickMachine::OnButton() {
    if (GameObject* g = onButton.get()) g->setActive(false);
    if (GameObject* g = offButton.get()) g->setActive(true);
    // The lamp is lit only while the incubator is closed.
    if (GameObject* g = LightObject.get()) g->setActive(false);
    for (const Ref<LockerObject>& d : arrayOfDoors)
        if (LockerObject* door = d.get()) door->OpenTheLocker();
}

void ChickMachine::OffButton() {
    if (GameObject* g = onButton.get()) g->setActive(true);
    if (GameObject* g = offButton.get()) g->setActive(false);
    if (GameObject* g = LightObject.get()) g->setActive(true);
    for (const Ref<LockerObject>& d : arrayOfDoors)
        if (LockerObject* door = d.get()) door->CloseTheLocker();
    // Runs on after this method returns; the doors are already told to close, and the first egg
    // follows two seconds later.
    startCoroutine(startHatching());
}

// Skipped places cost no time, since the one-second wait comes only after a hatched egg. Three
// eggs hatch at 2, 3 and 4 s, and the doors open at 7 s.
Task ChickMachine::startHatching() {
    co_await wait(2);
    Log::info("Starting Hatching");
    for (size_t i = 0; i < arrayOfChickPoints.size(); ++i) {
        Transform* place = arrayOfChickPoints[i].get();
        // Two levels are checked: the place must have a slot as its first child, and the slot must
        // hold something.
        if (!place || place->childCount() == 0) continue;
        Transform* slot = place->getChild(0);
        if (slot->childCount() < 1) continue;
        Log::info("Counter");
        GameObject& egg = slot->getChild(0)->gameObject();
        // Only what can be sent back is hatched: a copy still hatching from an earlier close (it
        // has no Interactable) is left to finish.
        Interactable* it = egg.getComponent<Interactable>();
        if (!it || !eggPrefab) continue;
        // The copy becomes a child of the slot, so zero local position puts it exactly where the
        // egg lay.
        GameObject* copy = instantiate(eggPrefab, slot);
        if (copy) {
            copy->transform().setLocalPosition({0, 0, 0});
            copy->setActive(true);
            GiveChickAreas(*copy);
        }
        egg.setActive(false);
        it->ResetMe();
        co_await wait(1);
    }
    co_await wait(2);
    OnButton();
}

// Looks only at direct children of the copy, and fills only empty lists, so areas already set in
// the template win.
void ChickMachine::GiveChickAreas(GameObject& copy) {
    if (arrayOfChickAreas.empty()) return;
    for (Transform* c : copy.transform().children())
        if (auto* chick = c->gameObject().getComponent<Interactable>())
            if (chick->arrayOfAreasToCollideWith.empty())
                chick->arrayOfAreasToCollideWith = arrayOfChickAreas;
}

void ChickMachine::ChangeLampAlpha(float by) {
    GameObject* lamp = LightObject.get();
    SpriteRenderer* sr = lamp ? lamp->getComponent<SpriteRenderer>() : nullptr;
    // Only the alpha carries over from the old colour: 0.5 becomes 0.55 on a plus press, while
    // red, green and blue are set to full.
    if (sr) sr->color = Color{1, 1, 1, sr->color.a + by};
}

void ChickMachine::SetNeon(bool on) {
    size_t k = static_cast<size_t>(counter);
    // The counter rests at -1 after the lowest minus press and at 4 after the highest plus press,
    // so the index is tested before use.
    if (counter < 0 || k >= NeonLight.size()) return;  // fewer lights than the scale has steps
    if (GameObject* g = NeonLight[k].get()) g->setActive(on);
}

// Clamps to 0..3, lights that step, then moves up one. From -1, four presses light 0, 1, 2 and 3
// and leave 4; a fifth clamps to 3 and lights the same one again.
void ChickMachine::TempPlusButton() {
    Log::info(std::to_string(counter));
    ChangeLampAlpha(0.05f);
    if (counter > 3)
        counter = 3;
    else if (counter <= 0)
        counter = 0;
    SetNeon(true);
    counter = counter + 1;
}

// The mirror of the plus press: from the initial 4 it clamps to 3, darkens light 3 and leaves 2.
// Three more presses darken 2, 1 and 0 and leave -1, where further presses stay.
void ChickMachine::TempMinusButton() {
    Log::info(std::to_string(counter));
    ChangeLampAlpha(-0.05f);
    if (counter < 1)
        counter = 0;
    else if (counter >= 4)
        counter = 3;
    SetNeon(false);
    counter = counter - 1;
}
