// The app-wide state and the ad facade over recording networks: what reaches which SDK, in
// which order, and what is left alone.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/Log.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/platform/Platform.h"
#include "engine/scene/Runtime.h"
#include "game/flow/GameManager.h"
#include "game/monetisation/AdCalls.h"
#include "game/monetisation/GameConstants.h"
#include "game/monetisation/KavoAdHandler.h"
#include "sdk/orbi/OrbiAds.h"
#include "sdk/primo/PrimoAds.h"
#include "sdk/statly/Statly.h"
#include "tests/support/TempDir.h"

namespace {

// Drives the static ad and analytics calls against three recorders and compares what arrives with
// lists of text lines. The recorders append to this one list, so it keeps the order across SDKs as
// well as within one. The fixture empties the list, the runtime and the loaded settings before
// each test, and a test that needs a controller creates it first. Overrides with an empty body
// leave no line, so a passing comparison says nothing about those calls.
std::vector<std::string> calls;

// Drops each callback it is given, so a start never reports completion and a requested advert
// never arrives; the lines hold requests only.
struct RecordingPrimo final : primo::Network {
    void setAudience(const primo::Audience& a) override {
        // Optional words appear only when their flag is set: a child-directed, unpersonalised
        // audience rated G gives "primo.audience child-directed rated G".
        calls.push_back(std::string("primo.audience") + (a.childDirected ? " child-directed" : "") +
                        " rated " + a.maxContentRating + (a.personalised ? " personalised" : ""));
    }
    void initialize(std::function<void(const primo::InitializationStatus&)>) override {
        calls.push_back("primo.initialize");
    }
    void runOnMainThread(std::function<void()>) override {}
    void loadInterstitial(const std::string& unit, const primo::AdRequest&,
                          primo::InterstitialLoaded) override {
        calls.push_back("primo.loadInterstitial " + unit);
    }
    void loadRewarded(const std::string&, const primo::AdRequest&, primo::RewardedLoaded) override {}
    std::shared_ptr<primo::BannerView> createBanner(const std::string&, primo::AdSize,
                                                    primo::AdPosition) override {
        return nullptr;
    }
};

struct RecordingOrbi final : orbi::Network {
    void setMetaData(const orbi::MetaData& m) override {
        std::string line = "orbi.metadata " + m.category();
        // Entries are written in the order the metadata yields them, and the tests compare whole
        // lines, so a changed order fails them. A value that is neither bool nor string is read as
        // a double and printed with six decimals.
        for (auto& [k, v] : m.entries())
            line += " " + k + "=" +
                    (std::holds_alternative<bool>(v)          ? (std::get<bool>(v) ? "true" : "false")
                     : std::holds_alternative<std::string>(v) ? std::get<std::string>(v)
                                                              : std::to_string(std::get<double>(v)));
        calls.push_back(line);
    }
    void initialize(const std::string& id, bool test, orbi::InitializationListener*) override {
        calls.push_back("orbi.initialize " + id + (test ? " test" : ""));
    }
    // Stays false even after initialize, so code that asks sees a network that has not started.
    bool isInitialized() const override { return false; }
    void load(const std::string& p, orbi::LoadListener*) override { calls.push_back("orbi.load " + p); }
    void show(const std::string& p, orbi::ShowListener*) override { calls.push_back("orbi.show " + p); }
    void forget(const void*) override {}
};

struct RecordingStatly final : statly::Analytics {
    void checkAndFixDependencies(std::function<void(statly::DependencyStatus)>) override {}
    std::shared_ptr<statly::App> defaultApp() override { return nullptr; }
    void setCollectionEnabled(bool) override {}
    void setAdvertisingIdCollection(bool on) override {
        calls.push_back(on ? "statly.adId on" : "statly.adId off");
    }
    void logEvent(const std::string& n, const std::vector<statly::Parameter>& ps) override {
        std::string s = "statly.event " + n;
        // Only the text of a parameter is recorded; a parameter that carries something else shows
        // up with whatever its text holds.
        for (auto& p : ps) s += " " + p.name + "=" + p.text;
        calls.push_back(s);
    }
    void logEvent(const std::string& n, const std::string& p, double v) override {
        // std::to_string prints a double with six decimals, so a value of 1 is recorded as
        // "1.000000".
        calls.push_back("statly.event " + n + " " + p + "=" + std::to_string(v));
    }
};

struct Facade : ::testing::Test {
    zentest::TempDir dir{"facade"};
    void SetUp() override {
        // The path changes before the store is unloaded, so settings read afterwards come from
        // this test's own empty directory.
        zen::Platform::setPersistentDataPath(dir.str());
        zen::KeyValueStore::unload();
        zen::Runtime::get().reset();
        zen::Log::clear();
        // Cleared after the runtime reset, so a line recorded while old objects go away cannot
        // leak into the test.
        calls.clear();
        primo::setNetwork(std::make_unique<RecordingPrimo>());
        orbi::setNetwork(std::make_unique<RecordingOrbi>());
        statly::setAnalytics(std::make_unique<RecordingStatly>());
    }
    void TearDown() override {
        // The runtime is reset while the recorders are still installed; objects that call an SDK
        // as they go away still reach one.
        zen::Runtime::get().reset();
        primo::setNetwork(nullptr);
        orbi::setNetwork(nullptr);
        statly::setAnalytics(nullptr);
        zen::KeyValueStore::unload();
        zen::Platform::setPersistentDataPath("");
    }
    // The runtime holds the created object, so the returned pointer is good only until the next
    // reset. The id set here is the one expected in the "orbi.initialize" line.
    AdCalls* controller() {
        zen::GameObject* g = zen::Runtime::get().createObject("Ads");
        auto* a = g->addComponent<AdCalls>();
        a->OrbiIdAndroid = "orbi-game-1";
        return a;
    }
};

TEST_F(Facade, GameManagerIsCreatedOnFirstUseWithItsDefaultsAndKeptForTheRun) {
    EXPECT_EQ(GameManager::instance, nullptr);
    GameManager& g = GameManager::Instance();
    EXPECT_EQ(g.sceneNumber, 0);
    EXPECT_FALSE(g.Ad);
    EXPECT_FALSE(g.banner_Bool);
    g.sceneNumber = 4;
    EXPECT_EQ(&GameManager::Instance(), &g);
    EXPECT_EQ(GameManager::Instance().sceneNumber, 4);
    // The reference g belongs to the old run and must not be used past this point, which is why
    // the manager is fetched again.
    zen::Runtime::get().reset();  // a new run
    EXPECT_EQ(GameManager::Instance().sceneNumber, 0);
    EXPECT_EQ(GameConstants::removeAds, "removeads");
    EXPECT_FALSE(GameConstants::adsRemoved());  // a fresh store: advertising is on
    EXPECT_FALSE(GameConstants::personalisedAdsChosen()) << "until a parent turns them on";
}

TEST_F(Facade, WithoutAControllerEveryForwarderDoesNothingAndSaysSoOnce) {
    KavoAdHandler::showBanner();
    KavoAdHandler::hideBanner();
    KavoAdHandler::showMREC();
    KavoAdHandler::hideMREC();
    KavoAdHandler::showSuccessInterstitial();
    KavoAdHandler::showPauseInterstitial();
    KavoAdHandler::initializeSDK(true);
    // Seven calls above, one log line: the notice is given per run, not per call.
    EXPECT_EQ(zen::Log::count("KavoAdHandler: no AdCalls in this run; advertising requests are ignored"), 1u);
    // Only what the networks hear before they start went out: it does not need the controller.
    EXPECT_EQ(calls.size(), 3u);
}

// Both networks hear the consent and that the app is for children before either starts; a
// parent's later choice reaches them at once, and the next run starts with it.
TEST_F(Facade, ConsentAndTheChildAudienceGoOutBeforeBothNetworksStartOncePerRun) {
    // The order is part of the check: consent, then the audience for orbi, then the audience for
    // primo. The second line does not depend on the parent's choice, so it is used again below.
    const std::vector<std::string> told = {"orbi.metadata gdpr consent=false",
                                           "orbi.metadata audience childDirected=true maxContentRating=G",
                                           "primo.audience child-directed rated G"};
    controller();
    KavoAdHandler::initializeSDK(false);
    KavoAdHandler::initializeSDK(false);  // a second visit to the main menu
    std::vector<std::string> expected = told;
    expected.insert(expected.end(), {"primo.initialize", "orbi.initialize orbi-game-1"});
    // Two visits still give five lines, the three above plus one start for each network; a
    // repeated start or repeated consent would make the list longer.
    EXPECT_EQ(calls, expected);
    EXPECT_TRUE(GameConstants::firstTimeCheck);

    calls.clear();
    KavoAdHandler::setPersonalisedAds(true);
    EXPECT_EQ(calls, (std::vector<std::string>{"orbi.metadata gdpr consent=true", told[1],
                                               "primo.audience child-directed rated G personalised"}));
    EXPECT_TRUE(GameConstants::personalisedAdsChosen());
    KavoAdHandler::setPersonalisedAds(false);
    EXPECT_FALSE(GameConstants::personalisedAdsChosen());
}

TEST_F(Facade, RemoveAdsAtTheFirstVisitStartsNoNetworkForTheWholeRun) {
    controller();
    // Stored before the first initializeSDK, because the decision is taken at that call and then
    // kept for the run.
    zen::KeyValueStore::setInt("removeads", 1);
    KavoAdHandler::initializeSDK(true);
    KavoAdHandler::showSuccessInterstitial();
    EXPECT_TRUE(GameConstants::firstTimeCheck);
    zen::KeyValueStore::setInt("removeads", 0);  // changed later in the same run
    KavoAdHandler::initializeSDK(true);
    // The streamed calls.front() is evaluated only when the check fails, that is when the list has
    // an element; on an empty vector it would be undefined.
    EXPECT_TRUE(calls.empty()) << calls.front();
}

TEST_F(Facade, QuittingRecordsTheExitOnceWithTheActiveScenesName) {
    // Without this step nothing listens for the quit yet, and the list would stay empty.
    zen::Runtime::get().step();  // the run starts: the exit record is subscribed
    zen::Platform::quit();
    zen::Platform::quit();
    // The scene's name travels as the parameter name, with 1 as its value; "Untitled" is the name
    // of the active scene here.
    EXPECT_EQ(calls, std::vector<std::string>{"statly.event GameExitted Untitled=1.000000"});
}

}  // namespace
