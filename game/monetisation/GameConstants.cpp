#include "game/monetisation/GameConstants.h"

#include "engine/platform/KeyValueStore.h"
#include "engine/scene/Runtime.h"

bool GameConstants::firstTimeCheck = false;
const std::string GameConstants::removeAds = "removeads";

ZEN_ON_RESET(GameConstants_statics) {
    GameConstants::firstTimeCheck = false;
}

bool GameConstants::adsRemoved() {
    return zen::KeyValueStore::getInt(removeAds) == 1;
}
