// The privacy panel in any scene: a picture of the policy with a close button; the buttons listed
// in arrayOfButtonsToHide are hidden while it is open.
#pragma once
#include <vector>

#include "engine/scene/Component.h"

class PrivacyPolicy : public zen::Behaviour {
    ZEN_COMPONENT(PrivacyPolicy, zen::Behaviour)
  public:
    zen::Ref<zen::GameObject> PrivacyImage;
    std::vector<zen::Ref<zen::GameObject>> arrayOfButtonsToHide;
    zen::Ref<zen::GameObject> CloseBtns;

    void PrivacyPolicyCalling();
    void CloseBtn();
};
