/*
 * Hands the game's events to the analytics SDK, keeping no state and returning no result.
 */
#include "game/monetisation/Analytics.h"

#include "sdk/statly/Statly.h"

void Analytics::LogLevelStart(const std::string& SceneSequnce) {
    statly::analytics().logEvent(statly::kEventLevelStart, {{statly::kParameterLevel, SceneSequnce}});
}

// Sends the level-end event, with the scene under the level-name key, where LogLevelStart uses the
// level key.
void Analytics::LogGamePlay(const std::string& SceneSequnce) {
    statly::analytics().logEvent(statly::kEventLevelEnd, {{statly::kParameterLevelName, SceneSequnce}});
}

// The category becomes the event's name and eventName its parameter: "GameExitted", "Home", 1
// sends GameExitted with Home = 1.0.
void Analytics::LogEvent(const std::string& eventCategory, const std::string& eventName, float value) {
    statly::analytics().logEvent(eventCategory, eventName, static_cast<double>(value));
}

void Analytics::initialize(bool) {}
void Analytics::LogLevelFail(int) {}
void Analytics::rewardedVideoFailed(const std::string&, int) {}
void Analytics::rewardGivenToUser(const std::string&, int) {}
void Analytics::GameOver() {}
