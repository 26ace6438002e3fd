/*
 * Holds the installed ad network in a slot and names banner positions. The fallback network drops
 * its callbacks uncalled, so a load yields neither an ad nor an AdError, yet it still hands out a
 * banner object whose methods do nothing.
 */
#include "sdk/primo/PrimoAds.h"

#include "sdk/common/ServiceSlot.h"

namespace primo {

namespace {

// No SDK installed: nothing initialises and no load ever answers.
class RefusedBanner final : public BannerView {
  public:
    void loadAd(const AdRequest&) override {}
    void show() override {}
    void hide() override {}
    void destroy() override {}
};

class NoNetwork final : public Network {
  public:
    void setAudience(const Audience&) override {}
    void initialize(std::function<void(const InitializationStatus&)>) override {}
    // The step is dropped, not queued, so it does not run later once a real network is installed.
    void runOnMainThread(std::function<void()> step) override {}
    void loadInterstitial(const std::string&, const AdRequest&, InterstitialLoaded) override {}
    void loadRewarded(const std::string&, const AdRequest&, RewardedLoaded) override {}
    // Returns an object, not null, so callers can show, hide or destroy it unchecked. It raises no
    // onBannerAdLoaded.
    std::shared_ptr<BannerView> createBanner(const std::string&, AdSize, AdPosition) override {
        return std::make_shared<RefusedBanner>();
    }
};

using Slot = sdk::ServiceSlot<Network, NoNetwork>;

}  // namespace

Network& network() {
    return Slot::get();
}

void setNetwork(std::unique_ptr<Network> implementation) {
    Slot::install(std::move(implementation));
}

// These texts match the ZEN_ENUM_NAMES table in the header; a new position needs an entry in both.
const char* positionName(AdPosition p) {
    switch (p) {
        case AdPosition::Top:
            return "Top";
        case AdPosition::Bottom:
            return "Bottom";
        case AdPosition::TopLeft:
            return "TopLeft";
        case AdPosition::TopRight:
            return "TopRight";
        case AdPosition::BottomLeft:
            return "BottomLeft";
        case AdPosition::BottomRight:
            return "BottomRight";
        case AdPosition::Center:
            return "Center";
    }
    return "Top";
}

}  // namespace primo
