// A behaviour's subscription to the placement area on its own object: listen() in onEnable,
// stop() in onDisable. stop() leaves the area it joined, even if the object's components have
// changed since.
#pragma once
#include <functional>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"

class PlacingObjectData;

class AreaListener {
  public:
    template <class T>
    void listen(T* owner, void (T::*onPlaced)(zen::Transform* point)) {
        listen(*owner, zen::Event<zen::Transform*>::keyOf(owner, onPlaced),
               [owner, onPlaced](zen::Transform* point) { (owner->*onPlaced)(point); });
    }
    void stop();

    PlacingObjectData* area() const;

  private:
    zen::Ref<PlacingObjectData> area_;
    zen::Event<zen::Transform*>::Key key_;

    void listen(zen::Component& owner, zen::Event<zen::Transform*>::Key key,
                std::function<void(zen::Transform*)> onPlaced);
};
