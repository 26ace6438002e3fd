/*
 * Drives two ad networks from one object: initializeSDK starts both, and each one's completion
 * report triggers the first loads. Network A's ads arrive in callbacks that put them into slots,
 * which the show methods read; closing a full-screen ad requests its successor. Network B has no
 * slots here: it is addressed by placement id and reports to this object as its listener. The
 * callbacks given to network A hold a Ref and look the controller up again when they run. Rewarded
 * shows keep the caller's callbacks in members, where the reports of both networks find them.
 */
#include "game/monetisation/AdCalls.h"

#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/scene/FieldCodecs.h"
#include "engine/scene/Runtime.h"
#include "game/monetisation/GameConstants.h"

using namespace zen;

// The strings are the registered names and stand apart from the C++ identifiers, so renaming a
// member must leave its string as it is. The two loaded flags are registered as state, not as
// configured fields.
ZEN_DEFINE_CLASS(AdCalls) {
    b.field("OrbiIdAndroid", &AdCalls::OrbiIdAndroid);
    b.field("myRewPlacementId", &AdCalls::myRewPlacementId);
    b.field("myIntPlacementId", &AdCalls::myIntPlacementId);
    b.field("Primo_Interstitial_Android", &AdCalls::Primo_Interstitial_Android);
    b.field("Primo_Interstitial2_Android", &AdCalls::Primo_Interstitial2_Android);
    b.field("Primo_Interstitial3_Android", &AdCalls::Primo_Interstitial3_Android);
    b.field("Primo_Banner_Android1", &AdCalls::Primo_Banner_Android1);
    b.field("Primo_Banner_Android2", &AdCalls::Primo_Banner_Android2);
    b.field("Primo_Big_Banner_Android", &AdCalls::Primo_Big_Banner_Android);
    b.field("Primo_Rewarded_Android", &AdCalls::Primo_Rewarded_Android);
    b.field("_bannerType", &AdCalls::_bannerType);
    b.field("_bannerPosition1", &AdCalls::_bannerPosition1);
    b.field("_bannerPosition2", &AdCalls::_bannerPosition2);
    b.field("TestAds", &AdCalls::TestAds);
    b.field("TwoBanners", &AdCalls::TwoBanners);
    b.state("isRewardedAdLoaded", &AdCalls::isRewardedAdLoaded);
    b.state("isBigBannerLoaded", &AdCalls::isBigBannerLoaded);
    b.method("initializeSDK", &AdCalls::initializeSDK);
    b.method("ShowBanner", &AdCalls::ShowBanner);
    b.method("RemoveBanner", &AdCalls::RemoveBanner);
    b.method("showBigBanner", &AdCalls::showBigBanner);
    b.method("hideBigBanner", &AdCalls::hideBigBanner);
    b.method("showInterstitial", &AdCalls::showInterstitial);
    b.method("showOrbiInterstitial", &AdCalls::showOrbiInterstitial);
    b.method("loadOrbiInterstitial", &AdCalls::loadOrbiInterstitial);
    b.method("loadOrbiRewarded", &AdCalls::loadOrbiRewarded);
    b.method("showOrbiRewarded", &AdCalls::showOrbiRewarded);
}

// Reads the store on every call instead of caching the answer, so a removal bought during the run
// takes effect at the next call.
bool AdCalls::adsRemoved() {
    return GameConstants::adsRemoved();
}

// ---------------------------------------------------------------- lifecycle

void AdCalls::awake() {
    runtime().dontDestroyOnLoad(&gameObject());
    if (instance != this)
        runtime().destroy(&gameObject());  // a second copy, e.g. the home scene loaded again
}

// Overwrites the configured units with the test ones. Units are read at the moment of each
// request, so this has to run before initializeSDK leads to the first load. Network B's id stays
// as configured; it gets TestAds as an argument of its initialize.
void AdCalls::start() {
    if (!TestAds) return;
    Primo_Interstitial_Android = Primo_Interstitial2_Android = Primo_Interstitial3_Android =
        primo::kTestInterstitialUnit;
    Primo_Banner_Android1 = Primo_Banner_Android2 = Primo_Big_Banner_Android = primo::kTestBannerUnit;
    Primo_Rewarded_Android = primo::kTestRewardedUnit;
}

void AdCalls::onDestroy() {
    // A surplus copy that awake destroyed leaves here, so the teardown is done by the surviving
    // controller alone.
    if (instance != this) return;
    // Network B holds this object as a plain listener pointer, so it must drop it before the
    // object goes.
    orbi::network().forget(this);
    for (auto* ad : {&interstitial1, &interstitial2, &interstitial3})
        if (*ad) (*ad)->destroy();
    if (rewardedAd) rewardedAd->destroy();
    for (auto* v : {&bannerView1, &bannerView2, &BigBannerView})
        if (*v) (*v)->destroy();
}

// ---------------------------------------------------------------- initialisation

void AdCalls::initializeSDK() {
    if (adsRemoved()) return;
    // Initialisation may finish after the controller is destroyed; the Ref then yields null and
    // the step is skipped, where a captured this would dangle.
    Ref<AdCalls> self(this);
    primo::network().initialize([self](const primo::InitializationStatus&) {
        // The status is not looked at; the step runs on the main thread at the next frame.
        primo::network().runOnMainThread([self] {
            if (AdCalls* a = self.get()) a->primoInitialized();
        });
    });
    // Does not wait for network A: the two start independently, and this one goes on in
    // OnInitializationComplete.
    orbi::network().initialize(OrbiIdAndroid, TestAds, this);
}

// Looks at the removal again, because it can be bought between initializeSDK and this later frame.
// The rewarded request stands before the check as it makes the same check itself.
void AdCalls::primoInitialized() {
    CreateAndLoadRewardedAd();
    if (adsRemoved()) return;
    RequestInterstitial1();
    RequestInterstitial2();
    RequestInterstitial3();
    RequestBanner1();
    RequestBigBanner();
    if (TwoBanners) RequestBanner2();
}

// ---------------------------------------------------------------- interstitials

std::shared_ptr<primo::InterstitialAd>& AdCalls::interstitialSlot(int n) {
    return n == 1 ? interstitial1 : n == 2 ? interstitial2 : interstitial3;
}

// Must pair the numbers as interstitialSlot does, or a slot would be loaded with another slot's
// unit.
const std::string& AdCalls::slotUnit(int n) const {
    return n == 1   ? Primo_Interstitial_Android
           : n == 2 ? Primo_Interstitial2_Android
                    : Primo_Interstitial3_Android;
}

// Replaces the ad of one slot. The load is asynchronous: the slot stays empty until the callback
// fills it, and showInterstitial passes over it meanwhile.
void AdCalls::RequestInterstitial(int n) {
    std::string ad = "ad" + std::to_string(n);
    // The old ad is destroyed explicitly before its reference is dropped, and the slot is emptied
    // so that nobody can show a destroyed ad during the load.
    if (auto& s = interstitialSlot(n)) {
        s->destroy();
        s.reset();
    }
    Log::info("Loading the interstitial " + ad + ".");
    Ref<AdCalls> self(this);
    primo::network().loadInterstitial(
        slotUnit(n), primo::AdRequest{},
        [self, n, ad](std::shared_ptr<primo::InterstitialAd> loaded, std::optional<primo::AdError> error) {
            AdCalls* a = self.get();
            // With the controller gone no slot can take the ad, so it is destroyed here instead of
            // being left without an owner.
            if (!a) {
                if (loaded) loaded->destroy();
                return;
            }
            // A failure leaves the slot as it is and does not retry by itself, which avoids a
            // tight loop of failing requests. The next attempt comes when showInterstitial finds
            // nothing ready.
            if (!loaded || error) {
                Log::error("interstitial " + ad +
                           " failed to load an ad with error : " + (error ? error->message : std::string()));
                return;
            }
            Log::info("Interstitial " + ad + " loaded with response : ");
            auto& s = a->interstitialSlot(n);
            // Two loads of one slot in flight (a fallback reload): the later one takes the slot.
            if (s && s != loaded) s->destroy();
            s = loaded;
            // The handler captures the slot number and the Ref but not the loaded ad: an ad whose
            // own event held a shared_ptr to it would keep itself alive. On closing, the request
            // destroys the shown ad and loads its successor into the same slot.
            loaded->onFullScreenContentClosed.add({loaded.get(), {}}, [self, n, ad] {
                AdCalls* c = self.get();
                if (!c) return;
                Log::info("Interstitial " + ad + " full screen content closed.");
                c->RequestInterstitial(n);
            });
        });
}

// Shows at most one ad per call. Exceptions of either network end in the log, so the game's flow
// goes on without an ad.
void AdCalls::showInterstitial() {
    if (adsRemoved()) return;
    try {
        // The lowest ready slot wins. With slot 1 still loading and slot 2 ready, n = 1 is passed
        // over, n = 2 is shown and the method returns; slot 2 reloads once its ad closes.
        for (int n = 1; n <= 3; ++n) {
            auto& s = interstitialSlot(n);
            if (s && s->canShowAd()) {
                s->show();
                return;
            }
        }
        if (orbi::network().isInitialized()) {
            orbi::network().show(myIntPlacementId, this);
        } else {
            Log::info("No Interstital was Loaded");
            loadOrbiInterstitial();
        }
        // Reached only when none of the three slots could show. Requesting all of them also
        // replaces ads that are present but can no longer be shown.
        RequestInterstitial1();
        RequestInterstitial2();
        RequestInterstitial3();
        Log::info("Primo not Loaded");
    } catch (const std::exception& e) {
        Log::error(e.what());
    }
}

// ---------------------------------------------------------------- banners

void AdCalls::RequestBanner(int n) {
    // Removed ads are removed banners too: a paid removal that still showed them would be a fault.
    if (GameConstants::adsRemoved()) return;
    Log::info("Banner Ad " + std::to_string(n) + " Req");
    primo::AdSize size =
        _bannerType == AdSizes::SmartBanner ? primo::AdSize::smartBanner() : primo::AdSize::banner();
    auto& view = n == 1 ? bannerView1 : bannerView2;
    // The previous view goes first: replacing only the reference left it on screen for good.
    if (view) view->destroy();
    view = primo::network().createBanner(n == 1 ? Primo_Banner_Android1 : Primo_Banner_Android2, size,
                                         n == 1 ? _bannerPosition1 : _bannerPosition2);
    // createBanner may give no view; the slot is then null and there is nothing to load.
    if (view) view->loadAd(primo::AdRequest{});
}

void AdCalls::RequestBanner1() {
    RequestBanner(1);
}
void AdCalls::RequestBanner2() {
    RequestBanner(2);
}

// Creates and loads fresh banners instead of unhiding old ones, because RemoveBanner destroys the
// views. The removal check sits in RequestBanner, so with ads removed this shows nothing.
void AdCalls::ShowBanner() {
    RequestBanner1();
    if (TwoBanners) RequestBanner2();
}

// Has no removal check, so banners already on screen can still be taken down after ads were
// removed.
void AdCalls::RemoveBanner() {
    try {
        if (bannerView1) bannerView1->destroy();
        if (bannerView2) bannerView2->destroy();
    } catch (const std::exception& e) {
        Log::error(e.what());
    }
}

void AdCalls::RequestBigBanner() {
    Log::info("Big Banner Ad Req");
    if (BigBannerView) BigBannerView->destroy();
    BigBannerView = primo::network().createBanner(Primo_Big_Banner_Android, primo::AdSize::mediumRectangle(),
                                                  primo::AdPosition::BottomLeft);
    if (!BigBannerView) return;
    Ref<AdCalls> self(this);
    // Subscribed before loadAd, so that a load finishing quickly cannot slip past the handler.
    BigBannerView->onBannerAdLoaded.add({this, {}}, [self] {
        if (AdCalls* a = self.get()) a->BigBannerAdLoaded();
    });
    BigBannerView->loadAd(primo::AdRequest{});
}

// The big banner is preloaded: it is hidden as soon as it arrives and waits for showBigBanner.
void AdCalls::BigBannerAdLoaded() {
    Log::info("Big Banner Ad Loaded");
    if (BigBannerView) BigBannerView->hide();
    isBigBannerLoaded = true;
}

// A call before the load has finished does nothing and is not remembered; the banner will still
// arrive hidden.
void AdCalls::showBigBanner() {
    if (!adsRemoved() && isBigBannerLoaded && BigBannerView) BigBannerView->show();
}

void AdCalls::hideBigBanner() {
    if (!adsRemoved() && isBigBannerLoaded && BigBannerView) BigBannerView->hide();
}

// ---------------------------------------------------------------- rewarded

void AdCalls::CreateAndLoadRewardedAd() {
    if (rewardedAd) {
        rewardedAd->destroy();
        rewardedAd.reset();
    }
    if (GameConstants::adsRemoved()) return;  // removed ads request nothing, rewarded ones neither
    Log::info("Loading the rewarded ad.");
    Ref<AdCalls> self(this);
    primo::network().loadRewarded(
        Primo_Rewarded_Android, primo::AdRequest{},
        [self](std::shared_ptr<primo::RewardedAd> loaded, std::optional<primo::AdError> error) {
            AdCalls* a = self.get();
            if (!a) {
                if (loaded) loaded->destroy();
                return;
            }
            if (loaded && !error) {
                Log::info("Rewarded ad loaded with response : ");
                // Two loads can overlap; the one arriving later takes the slot and the ad it
                // displaces is destroyed.
                if (a->rewardedAd && a->rewardedAd != loaded) a->rewardedAd->destroy();
                a->rewardedAd = loaded;
                a->isRewardedAdLoaded = true;
                // Captures the Ref and not the ad, for the same reason as with the interstitials:
                // no ad keeps itself alive through its own event.
                loaded->onFullScreenContentClosed.add({loaded.get(), {}}, [self] {
                    AdCalls* c = self.get();
                    if (!c) return;
                    c->CreateAndLoadRewardedAd();
                    Log::info("Rewarded ad full screen content closed.");
                });
            } else {
                Log::error("Rewarded ad failed to load an ad with error : " +
                           (error ? error->message : std::string()));
                // Sends the next ShowRewardedAd to network B instead of to an empty slot.
                a->isRewardedAdLoaded = false;
            }
        });
}

void AdCalls::ShowRewardedAd(std::function<void()> Success, std::function<void()> Fail) {
    try {
        // Stored before any branch, because the outcome arrives later: network A's reward handler
        // and OnOrbiAdsShowComplete both read successAction. A new call replaces the callbacks of
        // the previous one.
        successAction = std::move(Success);
        failAction = std::move(Fail);
        Log::info("Adcall Show Rewarded Video Called");
        // The flag, not the slot, chooses the network: false after a failed load or before the
        // first one has arrived.
        if (!isRewardedAdLoaded) {
            Log::info("Inside Orbi Rewarded Show");
            if (orbi::network().isInitialized()) {
                orbi::network().show(myRewPlacementId, this);
                Log::info("Orbi Rewarded Show");
            } else {
                // Without a failure callback there is no one to tell; the reload still happens.
                if (failAction) failAction();
                // Tries network A again, so that a later call may find an ad there.
                CreateAndLoadRewardedAd();
                Log::info("Inside Orbi Rewarded Failed");
            }
            return;
        }
        // The flag stays true from the previous ad while its successor loads and the slot is
        // empty. The throw leads to the catch below, which tells the caller through failAction.
        if (!rewardedAd) throw std::runtime_error("no rewarded ad in the slot while a new one is loading");
        if (rewardedAd->canShowAd()) {
            Ref<AdCalls> self(this);
            rewardedAd->show([self](const primo::Reward&) {
                // The reward may be reported after the controller is gone; the callbacks it held
                // are gone with it.
                AdCalls* a = self.get();
                if (!a) return;
                if (a->successAction) a->successAction();
                Log::info("Rewarded Ad Reward Given");
            });
            Log::info("Primo Can Show Rewarded true");
        }
    } catch (const std::exception& e) {
        Log::error(e.what());
        Log::info("Inside Show Rewarded Exception");
        // The player asked for a reward and gets nothing: say so to the caller.
        if (failAction) failAction();
    }
}

// Repeats the request with the stored callbacks. They are passed by value, so ShowRewardedAd moves
// from copies and not from the members it is assigning. Network A still comes first when its ad is
// loaded.
void AdCalls::showOrbiRewarded() {
    ShowRewardedAd(successAction, failAction);
}

// ---------------------------------------------------------------- network B

void AdCalls::loadOrbiInterstitial() {
    orbi::network().load(myIntPlacementId, this);
}

void AdCalls::loadOrbiRewarded() {
    orbi::network().load(myRewPlacementId, this);
}

// Asks network B directly, without looking at network A's slots. Before that network is
// initialised nothing is shown and nothing is requested.
void AdCalls::showOrbiInterstitial() {
    if (adsRemoved()) return;
    try {
        if (orbi::network().isInitialized()) {
            Log::info("Showing Orbi Ad: " + OrbiIdAndroid);
            orbi::network().show(myIntPlacementId, this);
        }
    } catch (const std::exception& e) {
        Log::error(e.what());
    }
}

// The first loads wait for this report; afterwards each completed show reloads its own placement.
void AdCalls::OnInitializationComplete() {
    loadOrbiInterstitial();
    loadOrbiRewarded();
    Log::info("OrbiAds OnInitializationComplete");
}

void AdCalls::OnInitializationFailed(orbi::InitializationError, const std::string&) {
    Log::error("OrbiAds OnInitializationFailed");
}

void AdCalls::OnOrbiAdsAdLoaded(const std::string&) {
    Log::info("OrbiAds OnOrbiAdsAdLoaded");
}

void AdCalls::OnOrbiAdsFailedToLoad(const std::string&, orbi::LoadError, const std::string&) {
    Log::info("OrbiAds OnOrbiAdsFailedToLoad");
}

void AdCalls::OnOrbiAdsShowFailure(const std::string&, orbi::ShowError, const std::string&) {
    Log::info("OrbiAds OnOrbiAdsShowFailure");
}

void AdCalls::OnOrbiAdsShowStart(const std::string&) {
    Log::info("OrbiAds OnOrbiAdsShowStart");
}

void AdCalls::OnOrbiAdsShowClick(const std::string&) {
    Log::info("OrbiAds OnOrbiAdsShowClick");
}

// Both placements report here and are told apart by id. The reward is handed out before the
// reload, and an id matching neither placement is only logged.
void AdCalls::OnOrbiAdsShowComplete(const std::string& placementId, orbi::ShowCompletionState) {
    if (placementId == myIntPlacementId) {
        loadOrbiInterstitial();
        Log::info("Orbi Int completed");
    } else if (placementId == myRewPlacementId) {
        // Whatever the completion state: a skipped ad rewards too.
        if (successAction) successAction();
        loadOrbiRewarded();
        Log::info("Orbi Rew completed");
    }
    Log::info("OrbiAds OnOrbiAdsShowComplete");
}
