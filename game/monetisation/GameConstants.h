// Static settings of the app: the run-once flag of the advertising start-up, the keys of the
// persistent store whose integer value 1 means "no advertising" (written by a completed
// purchase or a restore) and "a parent chose personalised ads" (off until a parent turns it
// on), and whom the ads are for (children: child-directed, general audiences only).
#pragma once
#include <string>

class GameConstants {
  public:
    GameConstants() = delete;
    static bool firstTimeCheck;  // set by the first advertising start-up of the run
    static const std::string removeAds;
    static const std::string personalisedAds;
    static constexpr bool childDirected = true;
    static constexpr const char* maxAdContentRating = "G";
    // The store holds 1 under removeAds.
    static bool adsRemoved();

    // Where the promotion's resources are: the build's setting (ZENTAVO_PROMOTION_BASE, empty
    // by default), or `zentavo play --promotion BASE` for a demo. A process setting.
    static std::string promotionBase;
    // A promoted entry's address as fetched: one with a scheme as it stands, a relative one under
    // promotionBase; "" (nothing to fetch) when it is empty or relative without a base.
    static std::string promotionAddress(const std::string& address);
    // The store holds 1 under personalisedAds: a parent's choice, so the consent handed over.
    static bool personalisedAdsChosen();
};
