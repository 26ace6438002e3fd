/*
 * Turns named game moments into calls on the ad controller, looked up afresh each time. The
 * start-up runs once, guarded by GameConstants::firstTimeCheck, and tells the networks about
 * consent and audience before they initialise. A changed consent later takes the same path through
 * tellNetworks.
 */
#include "game/monetisation/KavoAdHandler.h"

#include "engine/core/Log.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/platform/Platform.h"
#include "engine/scene/Runtime.h"
#include "game/monetisation/AdCalls.h"
#include "game/monetisation/Analytics.h"
#include "game/monetisation/GameConstants.h"
#include "sdk/orbi/OrbiAds.h"
#include "sdk/primo/PrimoAds.h"

using namespace zen;

namespace {
bool missingReported = false;
}

// Lets the warning about a missing controller appear once more after a reset.
ZEN_ON_RESET(KavoAdHandler_statics) {
    missingReported = false;
}

ZEN_ON_RUN_START(KavoAdHandler_runOnStart) {
    KavoAdHandler::RunOnStart();
}

// Gives null when there is no controller, so every caller has to test the result.
AdCalls* KavoAdHandler::controller() {
    if (AdCalls::instance) return AdCalls::instance;
    if (!missingReported) {
        missingReported = true;
        Log::warning("KavoAdHandler: no AdCalls in this run; advertising requests are ignored");
    }
    return nullptr;
}

void KavoAdHandler::initializeSDK(bool consent) {
    if (GameConstants::adsRemoved()) {
        if (GameConstants::firstTimeCheck) return;
        // Set even though no network starts, so the flag alone does not prove that the networks
        // run; setPersonalisedAds therefore checks the removal as well.
        GameConstants::firstTimeCheck = true;
        Analytics::initialize(true);
        return;
    }
    if (GameConstants::firstTimeCheck) return;
    GameConstants::firstTimeCheck = true;
    tellNetworks(consent);  // before either network initialises
    if (AdCalls* a = controller()) a->initializeSDK();
    Analytics::initialize(true);
}

// Runs at start-up and again when the choice changes. Network A takes audience and consent in one
// call, so the unchanged audience is handed over again each time.
void KavoAdHandler::tellNetworks(bool consent) {
    orbi::MetaData gdpr("gdpr");
    gdpr.set("consent", consent);
    orbi::network().setMetaData(gdpr);
    orbi::MetaData audience("audience");
    audience.set("childDirected", GameConstants::childDirected);
    audience.set("maxContentRating", std::string(GameConstants::maxAdContentRating));
    orbi::network().setMetaData(audience);
    primo::network().setAudience({GameConstants::childDirected, GameConstants::maxAdContentRating, consent});
}

void KavoAdHandler::setPersonalisedAds(bool on) {
    // Stored and saved first, so the choice persists even when no network has started.
    KeyValueStore::setInt(GameConstants::personalisedAds, on ? 1 : 0);
    KeyValueStore::save();
    Log::info(std::string("personalised ads ") + (on ? "on" : "off"));
    // Networks already started hear it at once; the others at their start.
    if (GameConstants::firstTimeCheck && !GameConstants::adsRemoved()) tellNetworks(on);
}

void KavoAdHandler::showBanner() {
    if (AdCalls* a = controller()) a->ShowBanner();
}
void KavoAdHandler::hideBanner() {
    if (AdCalls* a = controller()) a->RemoveBanner();
}
void KavoAdHandler::showMREC() {
    if (AdCalls* a = controller()) a->showBigBanner();
}
void KavoAdHandler::hideMREC() {
    if (AdCalls* a = controller()) a->hideBigBanner();
}

void KavoAdHandler::showInterstitialMoment() {
    // Returning before the lookup also keeps the missing-controller warning out of runs without
    // ads.
    if (GameConstants::adsRemoved()) return;  // without touching the controller
    if (AdCalls* a = controller()) a->showInterstitial();
}

void KavoAdHandler::showSuccessInterstitial() {
    showInterstitialMoment();
}
void KavoAdHandler::showPlayButtonInterstitial() {
    showInterstitialMoment();
}
void KavoAdHandler::showExitInterstitial() {
    showInterstitialMoment();
}
void KavoAdHandler::showFailureInterstitial() {
    showInterstitialMoment();
}
void KavoAdHandler::showPauseInterstitial() {
    showInterstitialMoment();
}
void KavoAdHandler::loadRewaredVideo() {}
void KavoAdHandler::showRewardedVideo() {}

void KavoAdHandler::Quit() {
    Analytics::LogEvent("GameExitted", runtime().activeScene().name, 1);
}

// Only subscribes; the scene name is read inside Quit, so the event carries the scene active at
// quitting and not the one at start.
void KavoAdHandler::RunOnStart() {
    Platform::quitting.add(Event<>::Key{&Platform::quitting, {1}}, [] { Quit(); });
}
