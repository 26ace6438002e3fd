/*
 * Activates the first object of AdsArray; an empty list or a first entry without an object does
 * nothing.
 */
#include "game/monetisation/CrossPromotion.h"

#include "engine/scene/FieldCodecs.h"
#include "engine/scene/GameObject.h"

ZEN_DEFINE_CLASS(CrossPromotion) {
    b.field("AdsArray", &CrossPromotion::AdsArray);
    b.method("CallCrossPromoAd", &CrossPromotion::CallCrossPromoAd);
}

void CrossPromotion::CallCrossPromoAd() {
    if (AdsArray.empty()) return;
    if (zen::GameObject* g = AdsArray.front().get()) g->setActive(true);
}
