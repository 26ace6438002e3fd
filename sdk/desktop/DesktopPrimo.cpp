// Network A on the desktop.
#include <memory>

#include "engine/core/EventLog.h"
#include "engine/platform/Platform.h"
#include "sdk/desktop/AdScreen.h"
#include "sdk/desktop/Desktop.h"
#include "sdk/desktop/Dispatcher.h"
#include "sdk/desktop/Simulation.h"

namespace sdkdesktop {

namespace {

using nlohmann::json;

void record(const std::string& what, json data = json::object()) {
    zen::EventLog::record("ads.primo." + what, std::move(data));
}

// Set when initialize answers with success, read by banner and full-screen loads, and cleared by
// resetPrimo. A failed initialize leaves it as it was.
bool& initialised() {
    static bool i = false;
    return i;
}

const char* kNotInitialised = "the ad network is not initialised";
const char* kOffline = "no network connection";
// Where a tap on one of network A's stand-in ads leads (a reserved name: nothing is there).
const char* kAdvertiserLink = "https://primo.example/click/house-ad";

bool offline() {
    return zen::Platform::internetReachability() == zen::NetworkReachability::NotReachable;
}

// One full-screen ad: ready once loaded, shown once, then spent.
template <class Base>
class FullScreen : public Base, public std::enable_shared_from_this<FullScreen<Base>> {
  public:
    FullScreen(std::string kind, std::string unit) : kind_(std::move(kind)), unit_(std::move(unit)) {}
    bool canShowAd() const override {
        record(kind_ + ".canShow", {{"unit", unit_}, {"ready", ready_}});
        return ready_;
    }
    // Nothing clears destroyed_ again, and the queued closed and earned callbacks test it, so the
    // game hears nothing more from this ad.
    void destroy() override {
        record(kind_ + ".destroy", {{"unit", unit_}});
        if (showing_) AdScreen::get().dismiss();
        ready_ = showing_ = false;
        destroyed_ = true;
    }

  protected:
    // Puts the ad on AdScreen and wires its callbacks back to this object. An empty earned means
    // an interstitial. A refusal is only recorded, and when another ad was the reason ready_ stays
    // true, so a later try can work.
    void present(std::function<void()> earned) {
        if (!ready_ || AdScreen::get().busy()) {
            record(kind_ + ".showFailed", {{"unit", unit_},
                                           {"error", destroyed_ ? "destroyed"
                                                     : ready_   ? "another ad is showing"
                                                                : "not ready"}});
            return;
        }
        FullScreenAd ad;
        bool rewarded = static_cast<bool>(earned);
        ad.picture = "pictures/ads/house_ad.svg";
        ad.frame = zen::Color{1.0f, 0.62f, 0.25f, 1};
        Simulation& sim = Simulation::get();
        // With rewardedSeconds at 5 a rewarded ad gets a countdown of 5 and seconds of 6.5; an
        // interstitial gets a countdown of 0.
        ad.countdown = rewarded ? sim.rewardedSeconds : 0;
        ad.seconds = rewarded ? sim.rewardedSeconds + 1.5 : sim.interstitialSeconds;
        // Weak, so that callbacks kept by the screen or the queue do not hold the ad alive.
        // shared_from_this needs an owning shared_ptr, which load provides through make_shared.
        std::weak_ptr<FullScreen> self = this->shared_from_this();
        ad.closed = [self](bool completed) {
            auto s = self.lock();
            if (!s) return;
            s->showing_ = false;
            record(s->kind_ + ".closed", {{"unit", s->unit_}, {"completed", completed}});
            // Raised at the next drain of the queue, not from inside the screen's callback. The ad
            // may be dropped or destroyed in between, hence the second lock and the destroyed_
            // test.
            Dispatcher::get().after(0, [self] {
                if (auto t = self.lock(); t && !t->destroyed_) t->onFullScreenContentClosed.raise();
            });
        };
        if (rewarded)
            ad.earned = [self, earned] {
                auto s = self.lock();
                if (!s) return;
                record(s->kind_ + ".earned", {{"unit", s->unit_}});
                Dispatcher::get().after(0, [self, earned] {
                    if (auto t = self.lock(); t && !t->destroyed_) earned();
                });
            };
        ad.clicked = [self] {
            if (auto s = self.lock()) record(s->kind_ + ".click", {{"unit", s->unit_}});
        };
        ad.link = kAdvertiserLink;
        AdScreen::get().show(std::move(ad));
        ready_ = false;
        showing_ = true;
        json shown = {{"unit", unit_}};
        zen::Vec2 c;
        if (AdScreen::get().closeButton(c)) shown["close"] = json::array({c.x, c.y});
        record(kind_ + ".show", shown);
    }
    std::string kind_, unit_;
    bool ready_ = true, showing_ = false, destroyed_ = false;
};

class DesktopInterstitial final : public FullScreen<primo::InterstitialAd> {
  public:
    using FullScreen::FullScreen;
    void show() override { present(nullptr); }
};

class DesktopRewarded final : public FullScreen<primo::RewardedAd> {
  public:
    using FullScreen::FullScreen;
    void show(std::function<void(const primo::Reward&)> earned) override {
        // The wrapper is never empty, so present treats the ad as rewarded even when the game
        // passed no callback; the inner test then skips the call.
        present([earned] {
            if (earned) earned(primo::Reward{});
        });
    }
};

class DesktopBanner final : public primo::BannerView, public std::enable_shared_from_this<DesktopBanner> {
  public:
    // The screen is handed the same slot this view keeps, so update() only has to set a flag on
    // it.
    DesktopBanner(std::string unit, primo::AdSize size, primo::AdPosition position) : unit_(std::move(unit)) {
        slot_ = std::make_shared<BannerSlot>();
        slot_->size = size;
        slot_->position = position;
        // Height is tested first, so a full-width banner 250 high gets the big picture and one 90
        // high the wide one.
        slot_->picture = size.height >= 250 ? "pictures/ads/big_banner.svg"
                         : size.fullWidth   ? "pictures/ads/banner_wide.svg"
                                            : "pictures/ads/banner.svg";
        // The click handler copies the unit instead of capturing this, because the shared slot may
        // outlive the view.
        std::string u = unit_;
        slot_->clicked = [u] { record("banner.click", {{"unit", u}}); };
        slot_->link = kAdvertiserLink;
        AdScreen::get().addBanner(slot_);
    }
    void loadAd(const primo::AdRequest&) override {
        record("banner.load", {{"unit", unit_}});
        if (destroyed_) return;
        std::weak_ptr<DesktopBanner> self = shared_from_this();
        // Refused before Simulation is asked, so no listed answer is used up. The failure goes to
        // the event log only.
        if (!initialised()) {
            Dispatcher::get().after(0, [self] {
                if (auto s = self.lock(); s && !s->destroyed_)
                    record("banner.failed", {{"unit", s->unit_}, {"error", kNotInitialised}});
            });
            return;
        }
        // Taken before the offline test, so an offline load still uses up an answer: with success
        // then failure listed, a first load made offline fails for lack of network and the next
        // one gets the listed failure.
        Answer a = Simulation::get().answer("primo.loadBanner", unit_);
        // Replaces even an answer of Never, so an offline load fails at the next drain instead of
        // staying silent.
        if (offline()) a = Answer{0, Outcome::Failure, kOffline};
        if (a.outcome == Outcome::Never) return;
        Dispatcher::get().after(a.delay, [self, a] {
            auto s = self.lock();
            if (!s || s->destroyed_) return;
            if (a.outcome == Outcome::Failure) {
                record("banner.failed", {{"unit", s->unit_}, {"error", a.error}});
                return;
            }
            s->loaded();
        });
    }
    void show() override {
        record("banner.show", {{"unit", unit_}});
        hidden_ = false;
        update();
    }
    void hide() override {
        record("banner.hide", {{"unit", unit_}});
        hidden_ = true;
        update();
    }
    void destroy() override {
        record("banner.destroy", {{"unit", unit_}});
        destroyed_ = true;
        update();
    }

  private:
    // Runs for the first load and again for each refresh. Hiding does not stop the cycle, while
    // destroy or letting go of the view does.
    void loaded() {
        bool first = !loaded_;
        loaded_ = true;
        update();
        zen::Rect r = AdScreen::bannerRect(*slot_);
        record("banner.loaded", {{"unit", unit_},
                                 {"size", json::array({r.w, r.h})},
                                 {"position", primo::positionName(slot_->position)},
                                 {"refresh", !first}});
        onBannerAdLoaded.raise();
        // Banners fetch a fresh ad now and then, reporting each as loaded.
        std::weak_ptr<DesktopBanner> self = shared_from_this();
        // The delay is read anew each time, so a changed bannerRefreshSeconds counts from the next
        // refresh scheduled. At 60, a banner loaded at 0.5 reports again at about 60.5 and 120.5.
        Dispatcher::get().after(Simulation::get().bannerRefreshSeconds, [self] {
            if (auto s = self.lock(); s && !s->destroyed_) s->loaded();
        });
    }
    // Visibility is derived here from the three flags, so a change to one of them must be followed
    // by this call. A show() before the load has succeeded just clears hidden_, and the banner
    // appears once loaded.
    void update() { slot_->visible = loaded_ && !hidden_ && !destroyed_; }

    std::string unit_;
    std::shared_ptr<BannerSlot> slot_;
    bool loaded_ = false, hidden_ = false, destroyed_ = false;
};

json audienceJson(const primo::Audience& a) {
    return {{"childDirected", a.childDirected},
            {"maxContentRating", a.maxContentRating},
            {"personalised", a.personalised}};
}

primo::Audience& audience() {
    static primo::Audience a;
    return a;
}

class DesktopPrimo final : public primo::Network {
  public:
    void setAudience(const primo::Audience& a) override {
        audience() = a;
        record("audience", audienceJson(a));
    }
    // With an answer of Never, done is not called and the initialised flag stays as it was. A
    // failure does reach done, through the status.
    void initialize(std::function<void(const primo::InitializationStatus&)> done) override {
        record("initialize", {{"audience", audienceJson(audience())}});
        Answer a = Simulation::get().answer("primo.initialize");
        if (a.outcome == Outcome::Never) return;
        Dispatcher::get().after(a.delay, [a, done] {
            bool ok = a.outcome != Outcome::Failure;
            // Set before done runs, so the game may load ads from inside it.
            if (ok) initialised() = true;
            record("initialized", {{"ready", ok}});
            if (done) done(primo::InitializationStatus{ok});
        });
    }
    void runOnMainThread(std::function<void()> step) override {
        record("runOnMainThread");
        Dispatcher::get().after(0, [step] {
            if (step) step();
        });
    }
    void loadInterstitial(const std::string& unit, const primo::AdRequest&,
                          primo::InterstitialLoaded done) override {
        load<DesktopInterstitial>("interstitial", "primo.loadInterstitial", unit, std::move(done));
    }
    void loadRewarded(const std::string& unit, const primo::AdRequest&, primo::RewardedLoaded done) override {
        load<DesktopRewarded>("rewarded", "primo.loadRewarded", unit, std::move(done));
    }
    std::shared_ptr<primo::BannerView> createBanner(const std::string& unit, primo::AdSize size,
                                                    primo::AdPosition position) override {
        record("banner.create", {{"unit", unit},
                                 {"size", json::array({size.fullWidth ? 0 : size.width, size.height})},
                                 {"fullWidth", size.fullWidth},
                                 {"position", primo::positionName(position)}});
        // Must be owned by a shared_ptr: loadAd and loaded call shared_from_this, which throws on
        // an object that none owns.
        return std::make_shared<DesktopBanner>(unit, size, position);
    }

  private:
    // Common path of both full-screen kinds. done gets either an ad and no error or a null ad with
    // an error, and it runs from the queue, not inside the load call. An answer of Never leaves it
    // uncalled.
    template <class Ad, class Done>
    void load(const std::string& kind, const std::string& call, const std::string& unit, Done done) {
        record(kind + ".load", {{"unit", unit}, {"personalised", audience().personalised}});
        if (!initialised()) {
            // A careful SDK refuses loads before it is initialised.
            Dispatcher::get().after(0, [kind, unit, done] {
                record(kind + ".failed", {{"unit", unit}, {"error", kNotInitialised}});
                if (done) done(nullptr, primo::AdError{kNotInitialised});
            });
            return;
        }
        Answer a = Simulation::get().answer(call, unit);
        if (offline()) a = Answer{0, Outcome::Failure, kOffline};
        if (a.outcome == Outcome::Never) return;
        Dispatcher::get().after(a.delay, [kind, unit, done, a] {
            if (a.outcome == Outcome::Failure) {
                record(kind + ".failed", {{"unit", unit}, {"error", a.error}});
                if (done) done(nullptr, primo::AdError{a.error});
                return;
            }
            record(kind + ".loaded", {{"unit", unit}});
            // Built only on delivery, which is why a new ad starts out ready. Nothing here keeps
            // it, so the game must hold the pointer or the ad is gone soon after done returns.
            auto ad = std::make_shared<Ad>(kind, unit);
            if (done) done(ad, std::nullopt);
        });
    }
};

}  // namespace

// After this, loads are refused until initialize succeeds again.
void resetPrimo() {
    initialised() = false;
    audience() = {};
}

void installPrimo() {
    primo::setNetwork(std::make_unique<DesktopPrimo>());
}

}  // namespace sdkdesktop
