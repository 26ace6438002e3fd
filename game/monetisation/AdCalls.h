// The ad controller: the one behaviour that talks to the two ad networks. Network A gives three
// interstitial slots, up to two banners, the big banner (300x250) and a rewarded slot; network B
// one interstitial and one rewarded placement, the fallback. Every slot is kept loaded: a shown
// ad reloads when closed, and a show with nothing ready falls back to network B and reloads all
// network A interstitial slots. Lives in the home scene, survives scene loads (a later copy
// destroys its own object) and is reached through `instance`, mostly via KavoAdHandler.
//
// With 1 under "removeads" in the store neither network is initialised and the interstitial and
// big-banner operations do nothing (checked on every call); the banner operations do not check.
#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/scene/Component.h"
#include "game/monetisation/AdSizes.h"
#include "sdk/orbi/OrbiAds.h"
#include "sdk/primo/PrimoAds.h"

class AdCalls : public zen::Behaviour,
                public orbi::InitializationListener,
                public orbi::LoadListener,
                public orbi::ShowListener {
    ZEN_COMPONENT(AdCalls, zen::Behaviour)
    ZEN_FIRST_INSTANCE(AdCalls)
  public:
    std::shared_ptr<primo::InterstitialAd> interstitial1, interstitial2, interstitial3;
    std::shared_ptr<primo::BannerView> bannerView1, bannerView2, BigBannerView;
    std::shared_ptr<primo::RewardedAd> rewardedAd;

    std::string OrbiIdAndroid;
    std::string myRewPlacementId = "Rewarded_Android";
    std::string myIntPlacementId = "Interstitial_Android";
    std::string Primo_Interstitial_Android, Primo_Interstitial2_Android, Primo_Interstitial3_Android;
    std::string Primo_Banner_Android1, Primo_Banner_Android2;
    std::string Primo_Big_Banner_Android;
    std::string Primo_Rewarded_Android;
    AdSizes _bannerType = AdSizes::Banner;
    primo::AdPosition _bannerPosition1 = primo::AdPosition::Bottom;
    primo::AdPosition _bannerPosition2 = primo::AdPosition::Top;
    bool TestAds = false;
    bool TwoBanners = false;

    bool isRewardedAdLoaded = false;
    bool isBigBannerLoaded = false;
    std::function<void()> successAction, failAction;

    void awake() override;
    void start() override;
    void onDestroy() override;

    // --- called by the ad facade ---
    void initializeSDK();
    void ShowBanner();
    void RemoveBanner();
    void showBigBanner();
    void hideBigBanner();
    void showInterstitial();

    // --- bound in scenes or kept for later use ---
    void showOrbiInterstitial();
    void loadOrbiInterstitial();
    void loadOrbiRewarded();
    void showOrbiRewarded();
    void ShowRewardedAd(std::function<void()> Success, std::function<void()> Fail);

    // --- network A requests ---
    void RequestInterstitial1() { RequestInterstitial(1); }
    void RequestInterstitial2() { RequestInterstitial(2); }
    void RequestInterstitial3() { RequestInterstitial(3); }
    void RequestBanner1();
    void RequestBanner2();
    void RequestBigBanner();
    void BigBannerAdLoaded();
    void CreateAndLoadRewardedAd();

    // --- network B listener reports ---
    void OnInitializationComplete() override;
    void OnInitializationFailed(orbi::InitializationError error, const std::string& message) override;
    void OnOrbiAdsAdLoaded(const std::string& placementId) override;
    void OnOrbiAdsFailedToLoad(const std::string& placementId, orbi::LoadError error,
                               const std::string& message) override;
    void OnOrbiAdsShowFailure(const std::string& placementId, orbi::ShowError error,
                              const std::string& message) override;
    void OnOrbiAdsShowStart(const std::string& placementId) override;
    void OnOrbiAdsShowClick(const std::string& placementId) override;
    void OnOrbiAdsShowComplete(const std::string& placementId, orbi::ShowCompletionState state) override;

  private:
    void RequestInterstitial(int slot);
    void primoInitialized();
    std::shared_ptr<primo::InterstitialAd>& interstitialSlot(int n);
    const std::string& slotUnit(int n) const;
    void RequestBanner(int n);
    static bool adsRemoved();
};
