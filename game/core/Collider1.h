// A scene button whose object name gives its role: "TvLight" switches a TV's light and dims the
// room while it is on, "BgChanger" swaps a set of pictures between their first two looks, "Torch"
// lights a torch while it is pressed (and keeps it lit once it sits in a holder). Every press
// clicks.
#pragma once
#include <vector>

#include "engine/scene/Component.h"

class Collider1 : public zen::Behaviour {
    ZEN_COMPONENT(Collider1, zen::Behaviour)
  public:
    zen::Ref<zen::GameObject> Light;
    zen::Ref<zen::GameObject> BG;
    bool isAllow = false;
    std::vector<zen::Ref<zen::GameObject>> CollectionOFGameObjectsTobeReplacedBySprite;

    void onPointerDown() override;
    void onPointerUp() override;
    bool wantsUpdate() const override { return false; }
};
