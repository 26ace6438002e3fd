// Static settings of the app: the run-once flag of the advertising start-up and the key of the
// persistent store whose integer value 1 means "no advertising" (only ever read).
#pragma once
#include <string>

class GameConstants {
  public:
    GameConstants() = delete;
    static bool firstTimeCheck;  // set by the first advertising start-up of the run
    static const std::string removeAds;
    // The store holds 1 under removeAds.
    static bool adsRemoved();
};
