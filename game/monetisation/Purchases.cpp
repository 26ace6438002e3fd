/*
 * Runs the purchase and the restore of the ad removal; both lead to removeAds, which stores the
 * key and hides the panels. Each request remembers the generation it was made in, and an answer
 * that finds a newer one is dropped before it touches any state.
 */
#include "game/monetisation/Purchases.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "game/monetisation/GameConstants.h"
#include "game/monetisation/LoadCp.h"

using namespace zen;

namespace {
bool inFlight = false;
uint64_t generation = 0;  // a reset forgets answers meant for the run before
}  // namespace

ZEN_ON_RESET(Purchases_statics) {
    inFlight = false;
    ++generation;
}

bool Purchases::buying() {
    return inFlight;
}

void Purchases::removeAds(const std::string& why) {
    KeyValueStore::setInt(GameConstants::removeAds, 1);
    KeyValueStore::save();  // a paid removal must survive whatever happens next
    Log::info("ads removed (" + why + ")");
    // Only panels found now are hidden here; one that starts later checks adsRemoved itself.
    for (LoadCp* panel : Runtime::get().findObjectsOfType<LoadCp>()) panel->gameObject().setActive(false);
}

void Purchases::buyRemoveAds(std::function<void(store::PurchaseState)> changed) {
    if (inFlight) {
        Log::info("purchase: one is already open");
        return;
    }
    inFlight = true;
    Log::info("purchase: remove_ads");
    uint64_t g = generation;
    store::appStore().purchase(kRemoveAds, [g, changed](const store::Purchase& p) {
        if (g != generation) return;
        Log::info(std::string("purchase: remove_ads ") + store::name(p.state) +
                  (p.error.empty() ? "" : " (" + p.error + ")"));
        // Pending is not final: with Pending followed by Purchased, buying() stays true until the
        // second answer. The flag is cleared and the key written before `changed` runs, so the
        // listener sees the finished state.
        if (p.state != store::PurchaseState::Pending) inFlight = false;
        if (p.state == store::PurchaseState::Purchased) removeAds("purchased");
        if (changed) changed(p.state);
    });
}

void Purchases::restore(std::function<void(bool)> done) {
    Log::info("purchase: restore");
    uint64_t g = generation;
    store::appStore().restore([g, done](std::vector<std::string> owned, std::optional<std::string> error) {
        if (g != generation) return;
        if (error) Log::warning("purchase: restore failed (" + *error + ")");
        // An error alone does not end the restore, the list decides: a failure with an empty list
        // gives done(false), just like an account that owns nothing.
        bool removed = std::find(owned.begin(), owned.end(), kRemoveAds) != owned.end();
        if (removed) removeAds("restored");
        if (done) done(removed);
    });
}
