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

std::vector<std::string> calls;

struct RecordingPrimo final : primo::Network {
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
        auto it = m.entries().find("consent");
        bool consent = it != m.entries().end() && std::get<bool>(it->second);
        calls.push_back("orbi.metadata " + m.category() + " consent=" + (consent ? "true" : "false"));
    }
    void initialize(const std::string& id, bool test, orbi::InitializationListener*) override {
        calls.push_back("orbi.initialize " + id + (test ? " test" : ""));
    }
    bool isInitialized() const override { return false; }
    void load(const std::string& p, orbi::LoadListener*) override { calls.push_back("orbi.load " + p); }
    void show(const std::string& p, orbi::ShowListener*) override { calls.push_back("orbi.show " + p); }
    void forget(const void*) override {}
};

struct RecordingStatly final : statly::Analytics {
    void checkAndFixDependencies(std::function<void(statly::DependencyStatus)>) override {}
    std::shared_ptr<statly::App> defaultApp() override { return nullptr; }
    void setCollectionEnabled(bool) override {}
    void logEvent(const std::string& n, const std::vector<statly::Parameter>& ps) override {
        std::string s = "statly.event " + n;
        for (auto& p : ps) s += " " + p.name + "=" + p.text;
        calls.push_back(s);
    }
    void logEvent(const std::string& n, const std::string& p, double v) override {
        calls.push_back("statly.event " + n + " " + p + "=" + std::to_string(v));
    }
};

struct Facade : ::testing::Test {
    zentest::TempDir dir{"facade"};
    void SetUp() override {
        zen::Platform::setPersistentDataPath(dir.str());
        zen::KeyValueStore::unload();
        zen::Runtime::get().reset();
        zen::Log::clear();
        calls.clear();
        primo::setNetwork(std::make_unique<RecordingPrimo>());
        orbi::setNetwork(std::make_unique<RecordingOrbi>());
        statly::setAnalytics(std::make_unique<RecordingStatly>());
    }
    void TearDown() override {
        zen::Runtime::get().reset();
        primo::setNetwork(nullptr);
        orbi::setNetwork(nullptr);
        statly::setAnalytics(nullptr);
        zen::KeyValueStore::unload();
        zen::Platform::setPersistentDataPath("");
    }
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
    zen::Runtime::get().reset();  // a new run
    EXPECT_EQ(GameManager::Instance().sceneNumber, 0);
    EXPECT_EQ(GameConstants::removeAds, "removeads");
    EXPECT_FALSE(GameConstants::adsRemoved());  // a fresh store: advertising is on
}

TEST_F(Facade, WithoutAControllerEveryForwarderDoesNothingAndSaysSoOnce) {
    KavoAdHandler::showBanner();
    KavoAdHandler::hideBanner();
    KavoAdHandler::showMREC();
    KavoAdHandler::hideMREC();
    KavoAdHandler::showSuccessInterstitial();
    KavoAdHandler::showPauseInterstitial();
    KavoAdHandler::initializeSDK(true);
    EXPECT_EQ(zen::Log::count("KavoAdHandler: no AdCalls in this run; advertising requests are ignored"), 1u);
    // Only the consent metadata went out: it does not need the controller.
    EXPECT_EQ(calls, std::vector<std::string>{"orbi.metadata gdpr consent=true"});
}

TEST_F(Facade, StartsConsentThenBothNetworksOncePerRun) {
    controller();
    KavoAdHandler::initializeSDK(true);
    KavoAdHandler::initializeSDK(true);  // a second visit to the main menu
    EXPECT_EQ(calls, (std::vector<std::string>{"orbi.metadata gdpr consent=true", "primo.initialize",
                                               "orbi.initialize orbi-game-1"}));
    EXPECT_TRUE(GameConstants::firstTimeCheck);
}

TEST_F(Facade, RemoveAdsAtTheFirstVisitStartsNoNetworkForTheWholeRun) {
    controller();
    zen::KeyValueStore::setInt("removeads", 1);
    KavoAdHandler::initializeSDK(true);
    KavoAdHandler::showSuccessInterstitial();
    EXPECT_TRUE(GameConstants::firstTimeCheck);
    zen::KeyValueStore::setInt("removeads", 0);  // changed later in the same run
    KavoAdHandler::initializeSDK(true);
    EXPECT_TRUE(calls.empty()) << calls.front();
}

TEST_F(Facade, QuittingRecordsTheExitOnceWithTheActiveScenesName) {
    zen::Runtime::get().step();  // the run starts: the exit record is subscribed
    zen::Platform::quit();
    zen::Platform::quit();
    EXPECT_EQ(calls, std::vector<std::string>{"statly.event GameExitted Untitled=1.000000"});
}

}  // namespace
