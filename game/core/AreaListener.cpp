/*
 * Subscribes a callback to the placement area on the owner's object; listen() first ends the
 * previous subscription, so a repeated call does not leave two behind.
 */
#include "game/core/AreaListener.h"

#include "engine/scene/GameObject.h"
#include "game/core/PlacingObjectData.h"

void AreaListener::listen(zen::Component& owner, zen::Event<zen::Transform*>::Key key,
                          std::function<void(zen::Transform*)> onPlaced) {
    stop();
    area_ = owner.gameObject().getComponent<PlacingObjectData>();
    if (PlacingObjectData* a = area_.get()) {
        key_ = key;
        a->OnObjectPlaced.add(key, std::move(onPlaced));
    }
}

void AreaListener::stop() {
    if (PlacingObjectData* a = area_.get()) a->OnObjectPlaced.remove(key_);
    // With the reference cleared, a second stop() does nothing.
    area_ = nullptr;
}

PlacingObjectData* AreaListener::area() const {
    return area_.get();
}
