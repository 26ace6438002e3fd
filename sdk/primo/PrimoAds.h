// Ad network A ("Primo"): interstitials, rewarded ads and banner views, as the ad controller
// uses them. Game code includes only this header; the app installs an implementation at start
// (sdk/desktop/ on the desktop). Until one is installed every call is refused quietly.
//
// Every callback arrives on the main thread; the initialisation callback may arrive on another
// thread on a device, which is why runOnMainThread() exists.
#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/EnumNames.h"
#include "engine/core/Event.h"

namespace primo {

enum class AdPosition { Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, Center };
ZEN_ENUM_NAMES(AdPosition, {"Top", AdPosition::Top}, {"Bottom", AdPosition::Bottom},
               {"TopLeft", AdPosition::TopLeft}, {"TopRight", AdPosition::TopRight},
               {"BottomLeft", AdPosition::BottomLeft}, {"BottomRight", AdPosition::BottomRight},
               {"Center", AdPosition::Center})

// Sizes in density-independent points. A full-width size spans the screen's width.
struct AdSize {
    int width = 320, height = 50;
    bool fullWidth = false;
    static AdSize banner() { return {320, 50, false}; }
    static AdSize mediumRectangle() { return {300, 250, false}; }
    static AdSize smartBanner() { return {0, 50, true}; }
};

struct AdRequest {};  // the game sends no targeting

// Who the ads are for: handed to the network before initialize() and again whenever a parent
// changes the choice; the network applies it to every later request.
struct Audience {
    bool childDirected = false;    // made for children: the network's rules for children apply
    std::string maxContentRating;  // the highest rating of ads served ("G": general audiences)
    bool personalised = true;      // false: no ads chosen from what is known of the player
};

struct AdError {
    std::string message;
};

struct InitializationStatus {
    bool ready = true;
};

struct Reward {
    std::string type = "coins";
    double amount = 1;
};

// The published test ad units of the network (served by the stand-in like any other unit).
inline constexpr const char* kTestInterstitialUnit = "primo-test-interstitial";
inline constexpr const char* kTestBannerUnit = "primo-test-banner";
inline constexpr const char* kTestRewardedUnit = "primo-test-rewarded";

// A loaded full-screen ad. It can be shown once; destroy() releases it.
class FullScreenAd {
  public:
    virtual ~FullScreenAd() = default;
    virtual bool canShowAd() const = 0;
    virtual void destroy() = 0;
    // Raised when the player has closed the ad.
    zen::Event<> onFullScreenContentClosed;
};

class InterstitialAd : public FullScreenAd {
  public:
    virtual void show() = 0;
};

class RewardedAd : public FullScreenAd {
  public:
    // `earned` runs when the player has watched long enough to earn the reward.
    virtual void show(std::function<void(const Reward&)> earned) = 0;
};

class BannerView {
  public:
    virtual ~BannerView() = default;
    virtual void loadAd(const AdRequest& request) = 0;  // shows itself when loaded, unless hidden
    virtual void show() = 0;
    virtual void hide() = 0;
    virtual void destroy() = 0;  // a destroyed view is gone; calling it again is harmless
    // Raised each time the view has loaded an ad (its first and every refresh).
    zen::Event<> onBannerAdLoaded;
};

using InterstitialLoaded = std::function<void(std::shared_ptr<InterstitialAd>, std::optional<AdError>)>;
using RewardedLoaded = std::function<void(std::shared_ptr<RewardedAd>, std::optional<AdError>)>;

// The network as a service (Service Locator): one installed implementation.
class Network {
  public:
    virtual ~Network() = default;
    virtual void setAudience(const Audience& audience) = 0;
    virtual void initialize(std::function<void(const InitializationStatus&)> done) = 0;
    // Runs `step` on the main thread at the next frame.
    virtual void runOnMainThread(std::function<void()> step) = 0;
    virtual void loadInterstitial(const std::string& adUnitId, const AdRequest& request,
                                  InterstitialLoaded done) = 0;
    virtual void loadRewarded(const std::string& adUnitId, const AdRequest& request, RewardedLoaded done) = 0;
    virtual std::shared_ptr<BannerView> createBanner(const std::string& adUnitId, AdSize size,
                                                     AdPosition position) = 0;
};

Network& network();
void setNetwork(std::unique_ptr<Network> implementation);  // null: back to refusing everything

const char* positionName(AdPosition p);

}  // namespace primo
