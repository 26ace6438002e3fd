// The game's analytics events, sent fire-and-forget through the analytics SDK: leaving the main
// menu to play (level start), arriving in a scene (level end, sent on arrival as the game has
// always done) and quitting the app ("GameExitted", counted per scene). The remaining helpers
// are hooks with no event behind them.
#pragma once
#include <string>

class Analytics {
  public:
    Analytics() = delete;
    static void LogLevelStart(const std::string& SceneSequnce);
    static void LogGamePlay(const std::string& SceneSequnce);
    static void LogEvent(const std::string& eventCategory, const std::string& eventName, float value);
    static void initialize(bool val);
    static void LogLevelFail(int levelNo);
    static void rewardedVideoFailed(const std::string& scene, int value);
    static void rewardGivenToUser(const std::string& scene, int value);
    static void GameOver();
};
