// The app's frame around the play scenes, end to end through the automation harness on the real
// content: splash, home menu, scene selection, loading scene, the navigation of a play scene, the
// back key and the exit dialog. Scenes are named, never numbered, except where the index is what
// is checked.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "engine/harness/Harness.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/Project.h"
#include "engine/scene/Runtime.h"
#include "game/flow/GameManager.h"
#include "game/flow/MainMenu.h"
#include "game/flow/ScreenFader.h"
#include "game/persistence/LevelDataFile.h"
#include "sdk/desktop/DesktopSdk.h"
#include "tests/support/DumpQuery.h"
#include "tests/support/PlayScene.h"
#include "tests/support/TempDir.h"

using namespace zen;
using nlohmann::json;

namespace {

const json* componentOf(const json& snapshot, const std::string& path, const std::string& type) {
    const json* o = zentest::findObject(snapshot, path);
    return o ? zentest::findComponent(*o, type) : nullptr;
}

bool active(const json& snapshot, const std::string& path) {
    const json* o = zentest::findObject(snapshot, path);
    return o && o->at("activeInHierarchy").get<bool>();
}

bool enabled(const json& snapshot, const std::string& path, const std::string& type) {
    const json* c = componentOf(snapshot, path, type);
    return c && c->at("enabled").get<bool>();
}

const json& snapshot(const json& dump, const std::string& label) {
    for (const auto& s : dump["snapshots"])
        if (s["label"] == label) return s;
    static const json none = json::object();
    ADD_FAILURE() << "no snapshot " << label;
    return none;
}

std::vector<double> logTimes(const json& dump, const std::string& text) {
    std::vector<double> out;
    for (const auto& l : dump["log"])
        if (l["text"] == text) out.push_back(l["time"].get<double>());
    return out;
}

std::vector<json> events(const json& dump, const std::string& type) {
    std::vector<json> out;
    for (const auto& e : dump["events"])
        if (e["type"] == type) out.push_back(e);
    return out;
}

// Scene loads as "name@index" in order.
std::vector<std::string> sceneLoads(const json& dump) {
    std::vector<std::string> out;
    for (const auto& e : events(dump, "scene.load"))
        out.push_back(e["name"].get<std::string>() + "@" + std::to_string(e["index"].get<int>()));
    return out;
}

// The splash is over after 2.8 s; the menu is idle.
const char* kAfterSplash = R"({"wait": 3},)";

}  // namespace

struct FlowTest : zentest::PlayScene {
    FlowTest() : PlayScene(kShippedContent) {}
    void SetUp() override {
        PlayScene::SetUp();
        sdkdesktop::installDesktopSdks();  // as the app does: ads and analytics are observable
    }
    // `extraKeys`: more script keys, each followed by a comma ("prefs": {...}, ).
    json run(const std::string& start, const std::string& steps, const std::string& dataDir = "",
             const std::string& extraKeys = "") {
        ScriptOptions o;
        o.dataDir = dataDir;
        ScriptResult r = runScript(R"({"start": ")" + start + R"(", "screen": [1280, 720], )" + extraKeys +
                                       R"("steps": [)" + steps + "]}",
                                   o);
        EXPECT_EQ(r.exitCode, 0) << r.error;
        return r.exitCode == 0 ? json::parse(r.dump) : json::object();
    }
};

// Home -> play -> loading (bar half full at 2 s, full just before 4 s) -> selection -> a place ->
// home button -> loading -> home, with one music keeper and one splash for the whole run. The back
// key during the scene change and in the loading scene changes nothing.
TEST_F(FlowTest, HomeToAPlaceAndBackThroughTheLoadingScene) {
    json dump = run("Home", std::string(kAfterSplash) + R"(
        {"click": "Menu/Play"},
        {"wait": 2}, {"snapshot": "loading at 2 s"},
        {"wait": 1.9}, {"snapshot": "loading at 3.9 s"},
        {"wait": 0.2}, {"snapshot": "selection"},
        {"click": "Places/Playroom"},
        {"wait": 1.4}, {"snapshot": "still choosing"},
        {"wait": 0.2}, {"wait": 4.1}, {"snapshot": "playroom"},
        {"click": "Navigation/HomeButton"}, {"key": "back"},
        {"wait": 2}, {"key": "back"}, {"wait": 3.7}, {"snapshot": "home again"}
    )");
    EXPECT_EQ(sceneLoads(dump), (std::vector<std::string>{"Home@0", "Loading@8", "1.SelectionScene@1",
                                                          "Loading@8", "Playroom@2", "Loading@8", "Home@0"}));

    const json& half = snapshot(dump, "loading at 2 s");
    EXPECT_EQ(half["scene"], "Loading");
    const json* bar = componentOf(half, "Loading/Bar/Fill", "UIImage");
    ASSERT_NE(bar, nullptr);
    EXPECT_NEAR(bar->at("fillAmount").get<float>(), 0.5f, 0.01f);
    const json* late = componentOf(snapshot(dump, "loading at 3.9 s"), "Loading/Bar/Fill", "UIImage");
    ASSERT_NE(late, nullptr);
    EXPECT_NEAR(late->at("fillAmount").get<float>(), 0.975f, 0.01f) << "linear from 0.5 to 1 in 2 s";
    // the network is reachable in the harness: the picture with the ad sign
    EXPECT_TRUE(enabled(half, "Loading/PictureAd", "UIImage"));
    EXPECT_FALSE(enabled(half, "Loading/Picture", "UIImage"));

    auto play = logTimes(dump, "loadscene");
    auto toSelection = logTimes(dump, "1SceneNumber");
    ASSERT_EQ(play.size(), 1u);
    ASSERT_EQ(toSelection.size(), 1u);
    EXPECT_NEAR(toSelection[0] - play[0], 4.0, 2.0 / 60) << "the loading scene lasts 4 s";
    EXPECT_EQ(logTimes(dump, "2SceneNumber").size(), 1u);
    EXPECT_EQ(logTimes(dump, "0SceneNumber").size(), 1u);

    EXPECT_EQ(snapshot(dump, "still choosing")["scene"], "1.SelectionScene")
        << "1.5 s before the loading scene";
    EXPECT_FALSE(zentest::logContains(dump, "1.SelectionScene\" has no StateSaverAndLoader"))
        << "the selection scene is never saved";

    // one keeper, its music started once, its splash shown once
    const json& home = snapshot(dump, "home again");
    EXPECT_EQ(home["scene"], "Home");
    int keepers = 0;
    for (const auto& o : home["objects"])
        for (const auto& c : o["components"]) keepers += c["type"] == "BgSoundController";
    EXPECT_EQ(keepers, 1);
    int musicStarts = 0;
    for (const auto& e : events(dump, "sound.play")) musicStarts += e["clip"] == "sounds/music_loop.wav";
    EXPECT_EQ(musicStarts, 1);
    for (const auto& e : events(dump, "sound.stop")) EXPECT_NE(e["clip"], "sounds/music_loop.wav");
    EXPECT_FALSE(active(home, "BgSound/Splash/Screen"));
    EXPECT_TRUE(logTimes(dump, "upadate").empty()) << "no exit dialog outside the idle home menu";
    EXPECT_FALSE(active(home, "Menu/Box"));

    // analytics: one level start from the menu, a level end on arriving in each scene with navigation
    std::vector<std::string> analytics;
    for (const auto& e : events(dump, "analytics.event"))
        analytics.push_back(e["name"].get<std::string>() + " " + e["params"].dump());
    EXPECT_EQ(analytics, (std::vector<std::string>{R"(levelStart {"level":"MainMenu"})",
                                                   R"(levelEnd {"levelName":"1.SelectionScene"})",
                                                   R"(levelEnd {"levelName":"Playroom"})"}));
}

// The ad moments of the run's first and second loading scenes, with and without "removeads"
// (which removes the banner too: a paid removal that kept the banner was a fault).
TEST_F(FlowTest, LoadingScenesShowTheirAdsAtTheirMoments) {
    struct Case {
        const char* keys;
        int bigBanners;     // per loading scene
        int interstitials;  // in the second loading scene (never in the first)
        int banners;        // requested by the second loading scene
    } cases[] = {{"", 1, 1, 1}, {R"("prefs": {"removeads": 1}, )", 0, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        json dump = run("Home", std::string(kAfterSplash) + R"(
            {"click": "Menu/Play"}, {"wait": 4.2},
            {"click": "Places/Playroom"}, {"wait": 5.7}, {"snapshot": "arrived"})",
                        "", c.keys);
        EXPECT_EQ(snapshot(dump, "arrived")["scene"], "Playroom");
        std::vector<double> at;  // scene loads: home, loading, selection, loading, playroom
        for (const auto& e : events(dump, "scene.load")) at.push_back(e["time"].get<double>());
        ASSERT_EQ(at.size(), 5u);
        auto within = [&](const std::string& type, double from, double to, const json* size = nullptr) {
            std::vector<double> out;
            for (const auto& e : events(dump, type)) {
                double t = e["time"].get<double>();
                if (t >= from && t < to && (!size || e["size"] == *size)) out.push_back(t);
            }
            return out;
        };
        const json bannerSize = {320, 50};
        // first loading scene: no banner request of its own, no interstitial, the big banner
        EXPECT_TRUE(within("ads.primo.banner.create", at[1], at[2], &bannerSize).empty());
        EXPECT_EQ(within("ads.primo.banner.show", at[1], at[2]).size(), static_cast<size_t>(c.bigBanners));
        EXPECT_TRUE(within("ads.primo.interstitial.show", at[1], at[2]).empty());
        // second: the banner request, the big banner, the interstitial at 2 s
        EXPECT_EQ(within("ads.primo.banner.create", at[3], at[4], &bannerSize).size(),
                  static_cast<size_t>(c.banners));
        EXPECT_EQ(within("ads.primo.banner.show", at[3], at[4]).size(), static_cast<size_t>(c.bigBanners));
        auto shown = within("ads.primo.interstitial.show", at[3], at[4]);
        ASSERT_EQ(shown.size(), static_cast<size_t>(c.interstitials));
        if (!shown.empty()) {
            EXPECT_NEAR(shown[0] - at[3], 2.0, 2.0 / 60);
        }
    }
}

// A second navigation press within the 1.5 s changes where it leads, but never stacks a second
// scene change; the back key meanwhile (and in the loading scene) changes nothing.
TEST_F(FlowTest, SecondPressWithinTheDelayOnlyChangesTheTarget) {
    json dump = run("1.SelectionScene", R"(
        {"click": "Places/Playroom"},
        {"wait": 0.5},
        {"key": "back"},
        {"click": "Places/HomeButton"},
        {"wait": 2}, {"key": "back"}, {"wait": 4}, {"snapshot": "arrived"}
    )");
    EXPECT_EQ(sceneLoads(dump), (std::vector<std::string>{"1.SelectionScene@1", "Loading@8", "Home@0"}));
    EXPECT_EQ(logTimes(dump, "0SceneNumber").size(), 1u);
    EXPECT_TRUE(logTimes(dump, "2SceneNumber").empty());
    auto loads = events(dump, "scene.load");
    ASSERT_EQ(loads.size(), 3u);
    EXPECT_NEAR(loads[1]["time"].get<double>(), 1.5, 2.0 / 60) << "timed from the first press";
}

// The main menu's states: the exit dialog on the back key, no and yes; the privacy panel.
TEST_F(FlowTest, BackKeyExitDialogAndPrivacyPanel) {
    json dump = run("Home", std::string(kAfterSplash) + R"(
        {"key": "back"}, {"snapshot": "dialog"},
        {"key": "back"},
        {"click": "Menu/Box/No"}, {"snapshot": "after no"},
        {"click": "Menu/Privacy"}, {"snapshot": "policy"},
        {"key": "back"}, {"snapshot": "policy after back"},
        {"click": "Menu/CloseBtns"}, {"snapshot": "closed"},
        {"key": "back"},
        {"click": "Menu/Box/Yes"},
        {"wait": 1}, {"snapshot": "quit"}
    )");
    const json& dialog = snapshot(dump, "dialog");
    EXPECT_TRUE(active(dialog, "Menu/Box"));
    EXPECT_FALSE(active(dialog, "Menu/Play"));
    EXPECT_FALSE(active(dialog, "Menu/Privacy"));
    EXPECT_FALSE(enabled(dialog, "Menu/Rate", "UIButton"));
    EXPECT_FALSE(enabled(dialog, "Menu/Play", "Animator"));
    EXPECT_FALSE(enabled(dialog, "Menu/Rate", "Animator"));
    EXPECT_FALSE(componentOf(dialog, "MainMenu", "MainMenu")->at("check").get<bool>());

    const json& no = snapshot(dump, "after no");
    EXPECT_FALSE(active(no, "Menu/Box"));
    EXPECT_TRUE(active(no, "Menu/Play"));
    EXPECT_TRUE(active(no, "Menu/Privacy"));
    EXPECT_TRUE(enabled(no, "Menu/Rate", "UIButton"));
    EXPECT_TRUE(enabled(no, "Menu/Play", "Animator")) << "the idle animations run again";
    EXPECT_TRUE(enabled(no, "Menu/Rate", "Animator"));

    const json& policy = snapshot(dump, "policy");
    EXPECT_TRUE(active(policy, "Menu/Policy"));
    EXPECT_TRUE(active(policy, "Menu/CloseBtns"));
    EXPECT_FALSE(active(policy, "Menu/Play"));
    EXPECT_FALSE(active(policy, "Menu/Privacy"));
    EXPECT_FALSE(enabled(policy, "Menu/Rate", "UIButton"));
    EXPECT_FALSE(active(snapshot(dump, "policy after back"), "Menu/Box")) << "no dialog over the policy";

    const json& closed = snapshot(dump, "closed");
    EXPECT_FALSE(active(closed, "Menu/Policy"));
    EXPECT_TRUE(active(closed, "Menu/Play"));
    EXPECT_TRUE(active(closed, "Menu/Privacy"));
    EXPECT_TRUE(enabled(closed, "Menu/Rate", "UIButton"));

    // "upadate" once per dialog opened: not for the second back key, not over the policy
    EXPECT_EQ(logTimes(dump, "upadate").size(), 2u);
    EXPECT_EQ(logTimes(dump, "no").size(), 1u);
    EXPECT_EQ(logTimes(dump, "yes").size(), 1u);
    EXPECT_EQ(events(dump, "app.quit").size(), 1u);
    auto analytics = events(dump, "analytics.event");
    ASSERT_FALSE(analytics.empty());
    EXPECT_EQ(analytics.back()["name"], "GameExitted");
    EXPECT_EQ(analytics.back()["params"], json({{"Home", 1.0}})) << "counted per scene the player left from";
}

// The listing waits behind the parental gate (tests/game/ParentalGateTest.cpp answers it).
TEST_F(FlowTest, RateAsksForTheStoreListingAndPlayLeavesTheMenu) {
    json dump = run("Home", std::string(kAfterSplash) + R"(
        {"click": "Menu/Rate"},
        {"click": "Menu/Play"}, {"snapshot": "leaving"}
    )");
    auto links = events(dump, "link.gate");
    ASSERT_EQ(links.size(), 1u);
    EXPECT_EQ(links[0]["url"], "https://play.google.com/store/apps/details?id=com.mirvane.zentavo");
    EXPECT_TRUE(events(dump, "link.open").empty());
    EXPECT_EQ(logTimes(dump, "rate").size(), 1u);
    EXPECT_EQ(logTimes(dump, "loadscene").size(), 1u);
}

// The store host is a setting; one that is not a plain host name cannot bend the link.
TEST(MainMenuStoreLink, HostIsASettingThatCannotRedirectTheLink) {
    Log::setEcho(false);
    const std::string tail = "/store/apps/details?id=com.mirvane.zentavo";
    struct Case {
        const char* host;
        const char* usedHost;
    } cases[] = {
        {"play.google.com", "play.google.com"},
        {"store.example.org", "store.example.org"},
        {"evil.example/x?", "play.google.com"},
        {"user@evil.example", "play.google.com"},
        {"evil.example#", "play.google.com"},
        {"", "play.google.com"},
        {"..", "play.google.com"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MainMenu::storeLink(c.host), std::string("https://") + c.usedHost + tail) << c.host;
}

// Immediate-mode overlay: every drawing pass moves the opacity by direction x speed x frame time,
// clamped, and draws the texture over the whole window at its depth.
TEST(ScreenFaderTest, FadesPerPassClampsAndDrawsOverEverything) {
    Log::setEcho(false);
    Runtime& rt = Runtime::get();
    rt.reset();
    Screen::set(640, 360);
    GameObject* g = rt.createObject("Fader");
    auto* f = g->addComponent<ScreenFader>();
    EXPECT_EQ(ScreenFader::instance, f);
    rt.step();
    DrawList list;
    RenderSystem::get().build(list);
    EXPECT_NEAR(f->a, 1 - 0.8f / 60, 1e-5);
    ASSERT_FALSE(list.items.empty());
    const DrawVertex& v = list.vertices[list.items.back().first];
    EXPECT_EQ(v.a, colorByte(f->a));
    float maxX = 0, maxY = 0;
    for (uint32_t i = list.items.back().first; i < list.items.back().first + list.items.back().count; ++i) {
        maxX = std::max(maxX, list.vertices[i].x);
        maxY = std::max(maxY, list.vertices[i].y);
    }
    EXPECT_EQ(maxX, 640);
    EXPECT_EQ(maxY, 360);
    RenderSystem::get().build(list);  // a second pass in the same frame moves it again
    EXPECT_NEAR(f->a, 1 - 2 * 0.8f / 60, 1e-5);
    for (int i = 0; i < 100; ++i) RenderSystem::get().build(list);
    EXPECT_EQ(f->a, 0.0f);
    f->sceneLoaded(1);
    RenderSystem::get().build(list);
    EXPECT_NEAR(f->a, 0.8f / 60, 1e-5);
    rt.reset();
}

// A loading scene whose target cannot load (a reserved slot) goes home rather than leaving the
// child on a full bar.
TEST_F(FlowTest, LoadingATargetThatCannotLoadGoesHome) {
    // Every place is built: the shipped build list with one of them reserved again.
    std::string error;
    ASSERT_TRUE(Project::load(ZEN_SOURCE_DIR "/content", error)) << error;
    Project::installSceneLoader();
    Runtime::get().buildList.at(6) = {"Clinic", "", true};
    ScriptOptions o;
    o.loadProject = false;
    ScriptResult r = runScript(R"({"start": "1.SelectionScene", "screen": [1280, 720], "steps": [
        {"call": "Navigation", "component": "NextSceneCalling", "method": "SelectAscene", "arg": 6},
        {"wait": 5.7}, {"snapshot": "after"}]})",
                               o);
    ASSERT_EQ(r.exitCode, 0) << r.error;
    json dump = json::parse(r.dump);
    EXPECT_EQ(logTimes(dump, "6SceneNumber").size(), 1u);
    EXPECT_TRUE(zentest::logContains(dump, "is a reserved slot"));
    EXPECT_EQ(snapshot(dump, "after")["scene"], "Home");
}

// The loading scene asks for its target's pictures at once, and every other scene for the
// loading scene's, so the renderer can have them ready before the change.
TEST_F(FlowTest, ScenesPrepareTheSceneThatComesNext) {
    std::string error;
    ASSERT_TRUE(Project::load(ZEN_SOURCE_DIR "/content", error)) << error;
    Runtime& rt = Runtime::get();
    RenderSystem& rs = RenderSystem::get();
    ASSERT_TRUE(rt.loadSceneNow(1));
    EXPECT_EQ(rs.takePreparedScene(), 8);
    GameManager::Instance().sceneNumber = 4;
    ASSERT_TRUE(rt.loadSceneNow(8));
    rt.step();
    EXPECT_EQ(rs.takePreparedScene(), 4);
    ASSERT_TRUE(rt.loadSceneNow(4));
    EXPECT_EQ(rs.takePreparedScene(), 8);
    EXPECT_EQ(rs.takePreparedScene(), -1);
}

// Direct jumps and the splash step, on a build list of their own.
struct FlowFixtureTest : FlowTest {
    json runFixture(const std::string& steps) {
        Assets::setContentRoot(ZEN_SOURCE_DIR "/tests/fixtures/flow");
        Runtime& rt = Runtime::get();
        rt.reset();
        rt.buildList = {{"Start", "scenes/start.json"},  {"1.SelectionScene", "scenes/other.json"},
                        {"Two", "scenes/other.json"},    {"Three", "scenes/other.json"},
                        {"Four", "scenes/other.json"},   {"Five", "scenes/other.json"},
                        {"Six", "scenes/other.json"},    {"Seven", "scenes/other.json"},
                        {"Loading", "scenes/other.json"}};
        Project::installSceneLoader();
        ScriptOptions o;
        o.loadProject = false;
        ScriptResult r = runScript(R"({"start": "Start", "steps": [)" + steps + "]}", o);
        EXPECT_EQ(r.exitCode, 0) << r.error;
        return r.exitCode == 0 ? json::parse(r.dump) : json::object();
    }
};

TEST_F(FlowFixtureTest, ScreenscizeJumpsAtOnceAndFixesTheAspect) {
    json dump = runFixture(R"(
        {"wait": 0.05}, {"snapshot": "start"},
        {"call": "Flow", "component": "Screenscize", "method": "SelectAscene", "arg": 5},
        {"snapshot": "jumped"}
    )");
    const json* cam = componentOf(snapshot(dump, "start"), "Main Camera", "Camera");
    ASSERT_NE(cam, nullptr);
    EXPECT_EQ(cam->at("fixedAspect"), 1.5);
    EXPECT_EQ(logTimes(dump, "5").size(), 1u);
    EXPECT_EQ(sceneLoads(dump), (std::vector<std::string>{"Start@0", "Five@5"}));
    EXPECT_EQ(snapshot(dump, "jumped")["scene"], "Five") << "no loading scene, no delay";

    json home =
        runFixture(R"({"call": "Flow", "component": "Screenscize", "method": "homeCalling"}, {"wait": 0.1})");
    EXPECT_EQ(sceneLoads(home), (std::vector<std::string>{"Start@0", "Start@0"}));
}

TEST_F(FlowFixtureTest, SplashPanelOpensTheSelectionAfterThreeSeconds) {
    json dump = runFixture(R"({"wait": 2.9}, {"snapshot": "before"}, {"wait": 0.2}, {"snapshot": "after"})");
    EXPECT_EQ(snapshot(dump, "before")["scene"], "Start");
    EXPECT_EQ(snapshot(dump, "after")["scene"], "1.SelectionScene");
}

// Leaving a place through its home button saves it; coming back through home, the selection and
// the loading scenes restores it.
TEST_F(FlowTest, APlaceLeftThroughItsHomeButtonComesBackAsItWasLeft) {
    namespace fs = std::filesystem;
    zentest::TempDir tmp("flow_save");
    fs::path dir = tmp.path();
    json dump = run("Playroom", R"(
        {"wait": 0.5},
        {"drag": {"from": [-16.5, -3.6], "to": [-11, -3.9], "seconds": 0.5}},
        {"wait": 0.8}, {"snapshot": "arranged"},
        {"click": "Navigation/HomeButton"},
        {"wait": 5.7}, {"wait": 3},
        {"click": "Menu/Play"}, {"wait": 4.2},
        {"click": "Places/Playroom"}, {"wait": 5.7},
        {"snapshot": "entered"}, {"wait": 1.2}, {"snapshot": "restored"}
    )",
                    dir.string());
    const json* before = zentest::findObject(snapshot(dump, "arranged"), "Ball");
    ASSERT_NE(before, nullptr);
    EXPECT_NEAR(before->at("position")[0].get<float>(), -11, 0.05) << "the drag moved the ball";
    EXPECT_EQ(logTimes(dump, "State is Saving,...").size(), 1u) << "saved once, on leaving the place";

    LevelReadResult file = loadLevelFile(dir / "Playroom.dat");
    ASSERT_TRUE(file.ok()) << file.error;
    // the ball's entry in the saver's list, as the scene file gives it
    std::ifstream sceneFile(ZEN_SOURCE_DIR "/content/scenes/playroom.json");
    json scene = json::parse(sceneFile);
    size_t ball = SIZE_MAX;
    for (const auto& o : scene["objects"])
        for (const auto& c : o.value("components", json::array()))
            if (c["type"] == "StateSaverAndLoader")
                for (size_t i = 0; i < c["arrayOfObjectStateToSave"].size(); ++i)
                    if (c["arrayOfObjectStateToSave"][i] == "Ball") ball = i;
    ASSERT_LT(ball, file.record->arrayOfPositionsX.size());
    EXPECT_NEAR(file.record->arrayOfPositionsX[ball], before->at("localPosition")[0].get<float>(), 1e-4);

    EXPECT_EQ(snapshot(dump, "entered")["scene"], "Playroom");
    const json* authored = zentest::findObject(snapshot(dump, "entered"), "Ball");
    ASSERT_NE(authored, nullptr);
    EXPECT_NEAR(authored->at("position")[0].get<float>(), -16.5, 0.05) << "restored one second in";
    const json* after = zentest::findObject(snapshot(dump, "restored"), "Ball");
    ASSERT_NE(after, nullptr);
    EXPECT_NEAR(after->at("position")[0].get<float>(), before->at("position")[0].get<float>(), 1e-3);
    EXPECT_NEAR(after->at("position")[1].get<float>(), before->at("position")[1].get<float>(), 1e-3);
}

// A save that fails is logged, the way out still opens, and what was in the file's place stays.
TEST_F(FlowTest, AFailedSaveStillLeavesThePlace) {
    namespace fs = std::filesystem;
    zentest::TempDir tmp("flow_fail");
    fs::path dir = tmp.path();
    fs::create_directories(dir / "Playroom.dat");  // a folder where the save file would go
    json dump =
        run("Playroom",
            R"({"wait": 0.5}, {"click": "Navigation/HomeButton"}, {"wait": 5.7}, {"snapshot": "home"})",
            dir.string());
    EXPECT_TRUE(zentest::logContains(dump, "Cannot save scene file"));
    EXPECT_EQ(snapshot(dump, "home")["scene"], "Home");
    EXPECT_TRUE(fs::is_directory(dir / "Playroom.dat"));
}

// A play scene without a saver is a scene-data error: one line, and the way out still opens.
TEST_F(FlowFixtureTest, LeavingASceneWithoutASaverLogsAndStillGoes) {
    json dump = runFixture(R"(
        {"call": "Flow", "component": "NextSceneCalling", "method": "SelectAscene", "arg": 2},
        {"wait": 1.6}, {"snapshot": "after"}
    )");
    EXPECT_TRUE(
        zentest::logContains(dump, "NextSceneCalling: the scene \"Start\" has no StateSaverAndLoader"));
    EXPECT_EQ(snapshot(dump, "after")["scene"], "Loading");
}
