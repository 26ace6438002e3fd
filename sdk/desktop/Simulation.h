// How the desktop stand-ins answer, per call: after how much game time, with success, with a
// failure and its error text, or never (a time-out). Read from "sdk.json" in the data directory
// at the start of a run, and from the "sdk" key of automation scripts (merged over the file).
//
//   {"primo.loadInterstitial": {"delay": 1, "result": "failure", "error": "No fill"},
//    "primo.loadInterstitial/unit-2": [{"result": "failure"}, {"result": "success"}],
//    "orbi.show": {"result": "skipped"}, "interstitialSeconds": 3}
//
// A call is named alone or with "/<ad unit or placement id>" (the longer name wins); a list
// answers the 1st, 2nd, ... call in turn and its last entry repeats. Calls: primo.initialize,
// primo.loadInterstitial, primo.loadRewarded, primo.loadBanner, orbi.initialize, orbi.load,
// orbi.show (also "skipped"), statly.checkDependencies (a failure's "error" names the status),
// store.products, store.purchase (also "cancelled" and "pending"), store.restore.
#pragma once
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace sdkdesktop {

enum class Outcome { Success, Failure, Never, Skipped, Cancelled, Pending };

struct Answer {
    double delay = 0;
    Outcome outcome = Outcome::Success;
    std::string error;
};

class Simulation {
  public:
    static Simulation& get();

    // The next answer to `call` about `id` (an ad unit or placement id, or "").
    Answer answer(const std::string& call, const std::string& id = "");

    // How long a full-screen ad stays up unless closed, the rewarded countdown, banner refresh.
    double interstitialSeconds = 5;
    double rewardedSeconds = 5;
    double bannerRefreshSeconds = 60;
    double pendingSeconds = 5;            // a pending purchase completes after this long
    std::vector<std::string> storeOwned;  // products the store's account owns from elsewhere

    // Whether an answer is set for `call` (alone or about `id`).
    bool names(const std::string& call, const std::string& id = "") const;

    // Merges settings over the current ones; false with a reason (nothing changed then).
    bool apply(const nlohmann::json& settings, std::string& error);
    // Defaults, then sdk.json of the data directory if there is one (a bad file is logged).
    void startRun();
    void reset();
    bool started() const { return started_; }

    static double defaultDelay(const std::string& call);

  private:
    struct Entry {
        std::vector<Answer> answers;
        size_t used = 0;
    };
    std::map<std::string, Entry> entries_;
    bool started_ = false;
};

}  // namespace sdkdesktop
