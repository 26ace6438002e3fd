#include "sdk/desktop/Simulation.h"

#include <cmath>
#include <filesystem>
#include <set>

#include "engine/core/JsonRead.h"
#include "engine/core/Log.h"
#include "engine/platform/Platform.h"

namespace sdkdesktop {

namespace {

// The call names apply accepts, with or without "/id" after them. A call missing here cannot be
// configured, though answer would still give it the default.
const std::set<std::string>& calls() {
    static const std::set<std::string> c = {"primo.initialize",   "primo.loadInterstitial",
                                            "primo.loadRewarded", "primo.loadBanner",
                                            "orbi.initialize",    "orbi.load",
                                            "orbi.show",          "statly.checkDependencies",
                                            "store.products",     "store.purchase",
                                            "store.restore"};
    return c;
}

// Fills a from one JSON object in which each key is optional. On false, error holds the reason and
// a may be half filled, so the caller must drop it.
bool parseAnswer(const std::string& key, const nlohmann::json& j, Answer& a, std::string& error) {
    if (!j.is_object()) {
        error = "\"" + key + "\" must be {\"delay\", \"result\", \"error\"} or a list of them";
        return false;
    }
    // The default goes by the call without its id: "store.purchase/remove_ads" is cut to
    // "store.purchase" and gets 0.3. A "delay" key overrides it below.
    a.delay = Simulation::defaultDelay(key.substr(0, key.find('/')));
    for (auto& [k, v] : j.items()) {
        if (k == "delay") {
            if (!v.is_number() || !std::isfinite(v.get<double>()) || v.get<double>() < 0 ||
                v.get<double>() > 3600) {
                error = "\"" + key + "\": \"delay\" must be 0 to 3600 seconds";
                return false;
            }
            a.delay = v.get<double>();
        } else if (k == "result") {
            // A result that is not text matches no branch and ends in the same error as an unknown
            // word. The rfind tests ask whether the key begins with the call, so they hold with an
            // id too.
            std::string r = v.is_string() ? v.get<std::string>() : "";
            if (r == "success")
                a.outcome = Outcome::Success;
            else if (r == "failure")
                a.outcome = Outcome::Failure;
            else if (r == "never")
                a.outcome = Outcome::Never;
            else if (r == "skipped" && key.rfind("orbi.show", 0) == 0)
                a.outcome = Outcome::Skipped;
            else if (r == "cancelled" && key.rfind("store.purchase", 0) == 0)
                a.outcome = Outcome::Cancelled;
            else if (r == "pending" && key.rfind("store.purchase", 0) == 0)
                a.outcome = Outcome::Pending;
            else {
                error =
                    "\"" + key + "\": \"result\" must be \"success\", \"failure\" or \"never\"" +
                    (key.rfind("orbi.show", 0) == 0        ? std::string(" (or \"skipped\")")
                     : key.rfind("store.purchase", 0) == 0 ? std::string(" (or \"cancelled\", \"pending\")")
                                                           : std::string());
                return false;
            }
        } else if (k == "error") {
            if (!v.is_string()) {
                error = "\"" + key + "\": \"error\" must be a text";
                return false;
            }
            a.error = v.get<std::string>();
        } else {
            error = "\"" + key + "\": unknown key \"" + k + "\"";
            return false;
        }
    }
    // Done after the loop because "error" may come before or after "result".
    if (a.outcome == Outcome::Failure && a.error.empty()) a.error = "simulated failure";
    return true;
}

}  // namespace

Simulation& Simulation::get() {
    static Simulation s;
    return s;
}

double Simulation::defaultDelay(const std::string& call) {
    if (call == "primo.initialize") return 0.2;
    if (call == "orbi.initialize") return 0.3;
    if (call == "orbi.show") return 0;
    if (call == "statly.checkDependencies") return 0.1;
    if (call.rfind("store.", 0) == 0) return 0.3;
    return 0.5;  // loads
}

// An entry for the call with this id wins over one for the call alone. Each entry counts its own
// uses.
Answer Simulation::answer(const std::string& call, const std::string& id) {
    auto it = id.empty() ? entries_.end() : entries_.find(call + "/" + id);
    if (it == entries_.end()) it = entries_.find(call);
    if (it == entries_.end() || it->second.answers.empty())
        return Answer{defaultDelay(call), Outcome::Success, ""};
    Entry& e = it->second;
    // The last answer repeats once the list is used up: with three answers, successive calls get
    // indexes 0, 1, 2, 2. The list is not empty here, so size() - 1 cannot wrap.
    const Answer& a = e.answers[std::min(e.used, e.answers.size() - 1)];
    ++e.used;
    return a;
}

// Uses up no answer, so the store can ask whether a purchase answer is set and still receive it
// afterwards.
bool Simulation::names(const std::string& call, const std::string& id) const {
    return entries_.count(call) || (!id.empty() && entries_.count(call + "/" + id));
}

// All or nothing: the work is done on copies and a bad key returns before anything is stored. Keys
// that are not mentioned keep their present values.
bool Simulation::apply(const nlohmann::json& settings, std::string& error) {
    if (!settings.is_object()) {
        error = "the simulation setting must be a JSON object";
        return false;
    }
    std::map<std::string, Entry> next = entries_;
    // The order must match secondNames and the assignments at the end.
    double seconds[4] = {interstitialSeconds, rewardedSeconds, bannerRefreshSeconds, pendingSeconds};
    static const char* secondNames[4] = {"interstitialSeconds", "rewardedSeconds", "bannerRefreshSeconds",
                                         "pendingSeconds"};
    std::vector<std::string> owned = storeOwned;
    for (auto& [key, v] : settings.items()) {
        if (key == "storeOwned") {
            owned.clear();
            // A value that is not a list is replaced by a list holding null, which fails the text
            // test and so gives the same error. An empty list is valid and clears what was owned.
            for (auto& p : v.is_array() ? v : nlohmann::json::array({nullptr})) {
                if (!p.is_string()) {
                    error = "\"storeOwned\" must be a list of product ids";
                    return false;
                }
                owned.push_back(p.get<std::string>());
            }
            continue;
        }
        bool timing = false;
        for (int i = 0; i < 4; ++i)
            if (key == secondNames[i]) {
                timing = true;
                if (!v.is_number() || !std::isfinite(v.get<double>()) || v.get<double>() <= 0 ||
                    v.get<double>() > 3600) {
                    error = "\"" + key + "\" must be more than 0 and at most 3600 seconds";
                    return false;
                }
                seconds[i] = v.get<double>();
            }
        if (timing) continue;
        std::string call = key.substr(0, key.find('/'));
        // The second test refuses a slash with no id after it: "primo.loadBanner/" is 17
        // characters, one more than its call.
        if (!calls().count(call) || (key.find('/') != std::string::npos && key.size() == call.size() + 1)) {
            error = "unknown call \"" + key + "\"";
            return false;
        }
        Entry e;
        if (v.is_array()) {
            if (v.empty()) {
                error = "\"" + key + "\": the list of answers is empty";
                return false;
            }
            for (auto& item : v) {
                Answer a;
                if (!parseAnswer(key, item, a, error)) return false;
                e.answers.push_back(a);
            }
        } else {
            Answer a;
            if (!parseAnswer(key, v, a, error)) return false;
            e.answers.push_back(a);
        }
        // Replaces the key's earlier answers along with their use count, so the new list starts
        // from its first answer.
        next[key] = std::move(e);
    }
    entries_ = std::move(next);
    interstitialSeconds = seconds[0];
    rewardedSeconds = seconds[1];
    bannerRefreshSeconds = seconds[2];
    pendingSeconds = seconds[3];
    storeOwned = std::move(owned);
    return true;
}

void Simulation::reset() {
    entries_.clear();
    interstitialSeconds = 5;
    rewardedSeconds = 5;
    bannerRefreshSeconds = 60;
    pendingSeconds = 5;
    storeOwned.clear();
    started_ = false;
}

void Simulation::startRun() {
    if (started_) return;
    // Set before the file is read, so a missing or faulty file is not tried again, or reported
    // again, in the same run.
    started_ = true;
    const auto path = zen::Platform::dataFilePath("sdk.json");
    std::error_code ec;
    // No file is a normal case and stays silent. symlink_status does not follow links, so a link
    // to a missing target still counts as present and its read error gets logged.
    if (!path || !std::filesystem::exists(std::filesystem::symlink_status(*path, ec))) return;
    const std::string defaults = "; the stand-in SDKs answer with their defaults";
    nlohmann::json j;
    zen::JsonFileError readError;
    if (!zen::readJsonFile(*path, j, readError, {.maxBytes = 1u << 20, .maxDepth = 64})) {
        if (readError.file)
            zen::Log::error("sdk.json: " + readError.file.message() + defaults);
        else
            zen::Log::error("sdk.json: not valid JSON" + defaults + " (" + readError.json.message() + ")");
        return;
    }
    std::string error;
    if (!apply(j, error)) zen::Log::error("sdk.json: " + error + defaults);
}

}  // namespace sdkdesktop
