/*
 * Keeps the run-once flag and answers the advertising settings from the persistent store.
 */
#include "game/monetisation/GameConstants.h"

#include "engine/platform/KeyValueStore.h"
#include "engine/scene/Runtime.h"

bool GameConstants::firstTimeCheck = false;
const std::string GameConstants::removeAds = "removeads";
const std::string GameConstants::personalisedAds = "personalisedads";

#ifndef ZEN_PROMOTION_BASE
#define ZEN_PROMOTION_BASE ""
#endif
std::string GameConstants::promotionBase = ZEN_PROMOTION_BASE;

// Clears the flag on a reset, so that advertising can start again in the next run.
ZEN_ON_RESET(GameConstants_statics) {
    GameConstants::firstTimeCheck = false;
}

bool GameConstants::adsRemoved() {
    return zen::KeyValueStore::getInt(removeAds) == 1;
}

// With base "demo" or "demo/", "a.png" becomes "demo/a.png". The empty-base check must stay before
// back(), which is undefined on an empty string.
std::string GameConstants::promotionAddress(const std::string& address) {
    if (address.empty() || address.find("://") != std::string::npos) return address;
    if (promotionBase.empty()) return {};
    return promotionBase + (promotionBase.back() == '/' ? "" : "/") + address;
}

bool GameConstants::personalisedAdsChosen() {
    return zen::KeyValueStore::getInt(personalisedAds) == 1;
}
