// Switches a promotional pop-up on when asked (bound in scene data).
#pragma once
#include <vector>

#include "engine/scene/Component.h"

class CrossPromotion : public zen::Behaviour {
    ZEN_COMPONENT(CrossPromotion, zen::Behaviour)
  public:
    std::vector<zen::Ref<zen::GameObject>> AdsArray;
    // Activates the first pop-up, however many there are.
    void CallCrossPromoAd();
};
