// Network B on the desktop.
#include <map>
#include <set>

#include "engine/core/EventLog.h"
#include "engine/platform/Platform.h"
#include "sdk/desktop/AdScreen.h"
#include "sdk/desktop/Desktop.h"
#include "sdk/desktop/Dispatcher.h"
#include "sdk/desktop/Simulation.h"
#include "sdk/orbi/OrbiAds.h"

namespace sdkdesktop {

namespace {

using nlohmann::json;

// The event log gets each call and outcome under the "ads.orbi." prefix.
void record(const std::string& what, json data = json::object()) {
    zen::EventLog::record("ads.orbi." + what, std::move(data));
}

json metaJson(const orbi::MetaData& m) {
    json entries = json::object();
    // The key by name: clang before 16 cannot capture a structured binding (the fuzz build).
    for (const auto& entry : m.entries())
        std::visit([&](auto& x) { entries[entry.first] = x; }, entry.second);
    return entries;
}

struct State {
    bool initialised = false;
    bool initialising = false;
    std::map<std::string, json> metadata;        // category -> entries, as handed over
    std::set<std::string> loaded;                // placements ready to show
    std::map<const void*, uint64_t> generation;  // bumped by forget()
};

// One state for the whole process, so it outlasts any DesktopOrbi object and is cleared by
// resetOrbi().
State& state() {
    static State s;
    return s;
}

class DesktopOrbi final : public orbi::Network {
  public:
    void setMetaData(const orbi::MetaData& m) override {
        json e = metaJson(m);
        record("metadata", {{"category", m.category()}, {"entries", e}});
        // A later set for the same category replaces the earlier entries as a whole.
        state().metadata[m.category()] = e;
    }
    void initialize(const std::string& gameId, bool testMode,
                    orbi::InitializationListener* listener) override {
        json meta = json::object();
        for (auto& [k, v] : state().metadata) meta[k] = v;
        record("initialize", {{"gameId", gameId}, {"testMode", testMode}, {"metadata", meta}});
        // A repeated call is logged but starts nothing, and its listener hears nothing.
        if (state().initialised || state().initialising) return;
        state().initialising = true;
        Answer a = Simulation::get().answer("orbi.initialize", gameId);
        // Being offline overrules the simulated answer, even Never, and fails with no delay.
        if (zen::Platform::internetReachability() == zen::NetworkReachability::NotReachable)
            a = Answer{0, Outcome::Failure, "no network connection"};
        // Never leaves initialising set, so further calls return early until resetOrbi().
        if (a.outcome == Outcome::Never) return;
        deliver(listener, a.delay, [a, listener] {
            state().initialising = false;
            if (a.outcome == Outcome::Failure) {
                record("initializeFailed",
                       {{"error", name(orbi::InitializationError::InternalError)}, {"message", a.error}});
                listener->OnInitializationFailed(orbi::InitializationError::InternalError, a.error);
                return;
            }
            state().initialised = true;
            record("initialized");
            listener->OnInitializationComplete();
        });
    }
    bool isInitialized() const override { return state().initialised; }
    void load(const std::string& placement, orbi::LoadListener* listener) override {
        record("load", {{"placement", placement}});
        // Refusals travel through deliver() as well, so the listener is reached by the same
        // guarded path as for a simulated answer.
        if (!state().initialised) {
            failLoad(listener, placement, 0, orbi::LoadError::Initialization,
                     "the ad network is not initialised");
            return;
        }
        Answer a = Simulation::get().answer("orbi.load", placement);
        if (zen::Platform::internetReachability() == zen::NetworkReachability::NotReachable)
            a = Answer{0, Outcome::Failure, "no network connection"};
        if (a.outcome == Outcome::Never) return;
        if (a.outcome == Outcome::Failure) {
            // A failed load is reported as NoFill, offline included; the message tells the cases
            // apart.
            failLoad(listener, placement, a.delay, orbi::LoadError::NoFill, a.error);
            return;
        }
        deliver(listener, a.delay, [listener, placement] {
            // Marked ready when the answer arrives, not when it is asked for, so a show() during
            // the delay still gets NotReady.
            state().loaded.insert(placement);
            record("loaded", {{"placement", placement}});
            listener->OnOrbiAdsAdLoaded(placement);
        });
    }
    void show(const std::string& placement, orbi::ShowListener* listener) override {
        record("show", {{"placement", placement}});
        // The checks run from the general to the particular: initialised, loaded, screen free.
        // Only then is the simulation asked for an outcome.
        if (!state().initialised) {
            failShow(listener, placement, 0, orbi::ShowError::NotInitialized,
                     "the ad network is not initialised");
            return;
        }
        if (!state().loaded.count(placement)) {
            failShow(listener, placement, 0, orbi::ShowError::NotReady,
                     "placement " + placement + " is not loaded");
            return;
        }
        if (AdScreen::get().busy()) {
            failShow(listener, placement, 0, orbi::ShowError::AlreadyShowing, "another ad is showing");
            return;
        }
        Answer a = Simulation::get().answer("orbi.show", placement);
        if (a.outcome == Outcome::Never) return;
        if (a.outcome == Outcome::Failure) {
            failShow(listener, placement, a.delay, orbi::ShowError::VideoPlayerError, a.error);
            return;
        }
        // One load pays for one show. The placement is used up before the delay, so a second
        // show() meanwhile gets NotReady; the failures above leave it loaded.
        state().loaded.erase(placement);
        bool skip = a.outcome == Outcome::Skipped;
        deliver(listener, a.delay, [this, listener, placement, skip] { present(listener, placement, skip); });
    }
    // Reports already under way carry the old number and are dropped. One queued at generation 0
    // finds 1 after this call and does nothing.
    void forget(const void* listener) override { ++state().generation[listener]; }

  private:
    // Runs the report after the delay unless the listener was forgotten meanwhile. The pointer
    // serves here only as a map key, so the check itself never touches a listener that may be
    // gone. One not seen before starts at generation 0.
    void deliver(const void* listener, double delay, std::function<void()> report) {
        uint64_t gen = state().generation[listener];
        Dispatcher::get().after(delay, [listener, gen, report] {
            if (state().generation[listener] == gen) report();
        });
    }
    void failLoad(orbi::LoadListener* l, const std::string& p, double delay, orbi::LoadError e,
                  const std::string& m) {
        deliver(l, delay, [l, p, e, m] {
            record("failedToLoad", {{"placement", p}, {"error", name(e)}, {"message", m}});
            l->OnOrbiAdsFailedToLoad(p, e, m);
        });
    }
    void failShow(orbi::ShowListener* l, const std::string& p, double delay, orbi::ShowError e,
                  const std::string& m) {
        deliver(l, delay, [l, p, e, m] {
            record("showFailure", {{"placement", p}, {"error", name(e)}, {"message", m}});
            l->OnOrbiAdsShowFailure(p, e, m);
        });
    }
    void present(orbi::ShowListener* listener, const std::string& placement, bool skip) {
        FullScreenAd ad;
        ad.picture = "pictures/ads/house_ad_b.svg";
        ad.frame = zen::Color{0.36f, 0.75f, 0.55f, 1};
        // "skipped" in the simulation: the player closes it at once.
        ad.seconds = skip ? 0.5 : Simulation::get().interstitialSeconds;
        // Taken anew, since the ad's callbacks run long after the check that deliver() made for
        // this call.
        uint64_t gen = state().generation[listener];
        ad.closed = [listener, placement, gen, skip](bool completed) {
            if (state().generation[listener] != gen) return;
            // Completed needs the full running time. This ad has no countdown, so its close button
            // passes false and gives Skipped.
            auto st = completed && !skip ? orbi::ShowCompletionState::Completed
                                         : orbi::ShowCompletionState::Skipped;
            record("showComplete", {{"placement", placement}, {"state", name(st)}});
            // The final report goes through the Dispatcher, and the generation is compared again
            // because forget() may be called in between.
            Dispatcher::get().after(0, [listener, placement, gen, st] {
                if (state().generation[listener] == gen) listener->OnOrbiAdsShowComplete(placement, st);
            });
        };
        ad.clicked = [listener, placement, gen] {
            // The click is logged even for a forgotten listener; only the callback depends on the
            // generation.
            record("showClick", {{"placement", placement}});
            if (state().generation[listener] == gen) listener->OnOrbiAdsShowClick(placement);
        };
        ad.link = "https://orbi.example/click/house-ad";
        // The screen was free when show() asked, but another ad may have taken it during the
        // delay.
        if (!AdScreen::get().show(std::move(ad))) {
            failShow(listener, placement, 0, orbi::ShowError::AlreadyShowing, "another ad is showing");
            return;
        }
        json shown = {{"placement", placement}};
        zen::Vec2 c;
        // The close button's centre is logged as [x, y] in screen pixels from the bottom left, so
        // a reader of the log can find the button.
        if (AdScreen::get().closeButton(c)) shown["close"] = json::array({c.x, c.y});
        record("showStart", shown);
        // Called directly: present() itself runs inside a delivered report, whose generation has
        // just been checked.
        listener->OnOrbiAdsShowStart(placement);
    }
};

}  // namespace

void resetOrbi() {
    State& s = state();
    s.initialised = s.initialising = false;
    s.metadata.clear();
    s.loaded.clear();
    // Generations stay: a listener forgotten in an earlier run stays forgotten.
}

void installOrbi() {
    // The network slot takes ownership. A newly installed object continues with the same shared
    // state.
    orbi::setNetwork(std::make_unique<DesktopOrbi>());
}

}  // namespace sdkdesktop
