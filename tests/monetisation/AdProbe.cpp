/*
 * Turns method names from a script into advertising and analytics requests. The class definition
 * registers each method under its own name. Most methods forward to KavoAdHandler, the rewarded
 * ones go through AdCalls, and the level events go to Analytics. The outcome of a rewarded ad is
 * written to the log, where a test can look for it.
 */
#include "tests/monetisation/AdProbe.h"

#include "engine/core/Log.h"
#include "engine/scene/FieldCodecs.h"
#include "engine/scene/Runtime.h"
#include "game/monetisation/AdCalls.h"
#include "game/monetisation/Analytics.h"
#include "game/monetisation/KavoAdHandler.h"

ZEN_DEFINE_CLASS(AdProbe) {
    b.method("Start", &AdProbe::Start);
    b.method("Interstitial", &AdProbe::Interstitial);
    b.method("Banner", &AdProbe::Banner);
    b.method("HideBanner", &AdProbe::HideBanner);
    b.method("MREC", &AdProbe::MREC);
    b.method("HideMREC", &AdProbe::HideMREC);
    b.method("Rewarded", &AdProbe::Rewarded);
    b.method("RewardedNoCallbacks", &AdProbe::RewardedNoCallbacks);
    b.method("Play", &AdProbe::Play);
    b.method("Arrive", &AdProbe::Arrive);
}

void AdProbe::Start() {
    KavoAdHandler::initializeSDK(true);
}
void AdProbe::Interstitial() {
    KavoAdHandler::showSuccessInterstitial();
}
void AdProbe::Banner() {
    KavoAdHandler::showBanner();
}
void AdProbe::HideBanner() {
    KavoAdHandler::hideBanner();
}
void AdProbe::MREC() {
    KavoAdHandler::showMREC();
}
void AdProbe::HideMREC() {
    KavoAdHandler::hideMREC();
}
void AdProbe::Rewarded() {
    // With no AdCalls instance neither callback runs, so neither probe line is logged.
    if (!AdCalls::instance) return;
    AdCalls::instance->ShowRewardedAd([] { zen::Log::info("probe: rewarded"); },
                                      [] { zen::Log::info("probe: not rewarded"); });
}
void AdProbe::RewardedNoCallbacks() {
    if (AdCalls::instance) AdCalls::instance->ShowRewardedAd(nullptr, nullptr);
}
void AdProbe::Play() {
    Analytics::LogLevelStart("MainMenu");
}
void AdProbe::Arrive() {
    // Reports the active scene's name, so the level end depends on the scene that is running.
    Analytics::LogGamePlay(zen::runtime().activeScene().name);
}
