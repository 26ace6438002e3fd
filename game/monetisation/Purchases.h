// What the game sells through the app store (sdk/store/Store.h): one product, removing the
// ads. A completed purchase writes 1 under "removeads", so every advertising check of the game
// takes effect from the next moment on (the next loading scene shows nothing); restoring finds
// it owned by the account and writes it again, on a new install too. Promotion panels on screen
// hide at once. Reached from the parents' corner, which stands behind the parental gate.
#pragma once
#include <functional>
#include <string>

#include "sdk/store/Store.h"

class Purchases {
  public:
    Purchases() = delete;
    static constexpr const char* kRemoveAds = "remove_ads";

    // `changed` hears every state of the purchase (pending, then purchased, cancelled or failed).
    static void buyRemoveAds(std::function<void(store::PurchaseState)> changed = {});
    // `done(true)` when the account owns the removal (and the key is written again).
    static void restore(std::function<void(bool removed)> done = {});
    static bool buying();

  private:
    static void removeAds(const std::string& why);
};
