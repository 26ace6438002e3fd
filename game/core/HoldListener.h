// A behaviour's subscription to the pick-up and release of the draggable (Interactable) on its own
// object: listen() in onEnable, stop() in onDisable. stop() leaves the draggable it joined.
#pragma once
#include <functional>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"

class Interactable;

class HoldListener {
  public:
    template <class T>
    void listen(T* owner, void (T::*pickedUp)(), void (T::*released)()) {
        listen(
            *owner, zen::Event<>::keyOf(owner, pickedUp), [owner, pickedUp] { (owner->*pickedUp)(); },
            zen::Event<>::keyOf(owner, released), [owner, released] { (owner->*released)(); });
    }
    void stop();

  private:
    zen::Ref<Interactable> held_;
    zen::Event<>::Key downKey_, upKey_;

    void listen(zen::Component& owner, zen::Event<>::Key downKey, std::function<void()> down,
                zen::Event<>::Key upKey, std::function<void()> up);
};
