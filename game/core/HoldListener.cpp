/*
 * Adds two callbacks to the Interactable on the owner's object and keeps their keys, since stop()
 * needs the same keys to remove them.
 */
#include "game/core/HoldListener.h"

#include "engine/scene/GameObject.h"
#include "game/core/Interactable.h"

void HoldListener::listen(zen::Component& owner, zen::Event<>::Key downKey, std::function<void()> down,
                          zen::Event<>::Key upKey, std::function<void()> up) {
    // Drops an earlier subscription first, because its keys are about to be overwritten.
    stop();
    held_ = owner.gameObject().getComponent<Interactable>();
    Interactable* it = held_.get();
    if (!it) return;
    downKey_ = downKey;
    upKey_ = upKey;
    it->OnTouchDown.add(downKey, std::move(down));
    it->OnTouchEnded.add(upKey, std::move(up));
}

void HoldListener::stop() {
    if (Interactable* it = held_.get()) {
        it->OnTouchDown.remove(downKey_);
        it->OnTouchEnded.remove(upKey_);
    }
    held_ = nullptr;
}
