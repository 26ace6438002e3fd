/*
 * Swaps the policy picture and its close button with the listed scene buttons, one handler for
 * each direction.
 */
#include "game/flow/PrivacyPolicy.h"

#include "engine/scene/FieldCodecs.h"
#include "engine/scene/GameObject.h"
#include "game/core/ActiveRefs.h"

using namespace zen;

ZEN_DEFINE_CLASS(PrivacyPolicy) {
    b.field("PrivacyImage", &PrivacyPolicy::PrivacyImage);
    b.field("arrayOfButtonsToHide", &PrivacyPolicy::arrayOfButtonsToHide);
    b.field("CloseBtns", &PrivacyPolicy::CloseBtns);
    b.method("PrivacyPolicyCalling", &PrivacyPolicy::PrivacyPolicyCalling);
    b.method("CloseBtn", &PrivacyPolicy::CloseBtn);
}

void PrivacyPolicy::PrivacyPolicyCalling() {
    setActive(PrivacyImage, true);
    setActive(CloseBtns, true);
    for (auto& b : arrayOfButtonsToHide) setActive(b, false);
}

void PrivacyPolicy::CloseBtn() {
    setActive(PrivacyImage, false);
    setActive(CloseBtns, false);
    // Every listed button is shown, whatever its state was before the panel opened, so the list
    // should hold only buttons that belong on screen when it is closed.
    for (auto& b : arrayOfButtonsToHide) setActive(b, true);
}
