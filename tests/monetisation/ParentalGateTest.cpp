// The parental gate on the shipped content, through the automation harness: no single tap of a
// child on the home menu or the loading scene's ads opens a link; an adult's right answer does,
// and a wrong answer or the close button opens nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "engine/harness/Harness.h"
#include "game/monetisation/GameConstants.h"
#include "sdk/desktop/DesktopSdk.h"
#include "tests/support/DumpQuery.h"
#include "tests/support/PlayScene.h"

using namespace zen;
using nlohmann::json;
namespace fs = std::filesystem;

namespace {

const char* kListing = "https://play.google.com/store/apps/details?id=com.mirvane.zentavo";
// After the splash: the menu is idle.
const std::string kRate = R"({"wait": 3}, {"click": "Menu/Rate"})";
// Home -> play -> selection -> home button: the second loading scene shows an interstitial at
// half fill (11.03 s); its picture fills the middle of the screen, a banner sits at the bottom.
const std::string kToSecondLoading =
    R"({"wait": 3}, {"click": "Menu/Play"}, {"wait": 4.5}, {"click": "Places/HomeButton"}, {"wait": 4})";

std::vector<json> events(const json& dump, const std::string& type) {
    std::vector<json> out;
    for (const auto& e : dump["events"])
        if (e["type"] == type) out.push_back(e);
    return out;
}

json tap(int x, int y) {
    json at = {x, y};
    return json::array({{{"touch", "down"}, {"screen", at}}, {{"touch", "up"}, {"screen", at}}});
}

std::string join(const json& steps) {
    std::string out;
    for (const auto& s : steps) out += (out.empty() ? "" : ", ") + s.dump();
    return out;
}

// The shipped home scene's promoted entries, answered by canned replies.
// The shipped entries are fetched under the build's promotion base; these tests set one.
const std::string kPromotionBase = "https://promo.test/";

json promotionReplies() {
    std::ifstream f(ZEN_SOURCE_DIR "/content/scenes/home.json");
    json home = json::parse(f);
    json web = json::object();
    for (const auto& o : home["objects"])
        for (const auto& c : o["components"])
            if (c["type"] == "cpManager")
                for (const auto& l : c["_links"]) {
                    auto at = [](const json& a) {
                        return GameConstants::promotionAddress(a.get<std::string>());
                    };
                    web[at(l["ImageUrl"])] = {{"file", "pictures/promo/app_ball.png"}};
                    web[at(l["TextUrl"])] = {{"body", "https://store.test/app-ball"}};
                    web[at(l["statusUrl"])] = {{"body", "show"}};
                }
    return web;
}

}  // namespace

struct ParentalGateTest : zentest::PlayScene {
    ParentalGateTest() : PlayScene(kShippedContent) {}
    void SetUp() override {
        PlayScene::SetUp();
        sdkdesktop::installDesktopSdks();
        GameConstants::promotionBase = kPromotionBase;
    }
    void TearDown() override {
        GameConstants::promotionBase.clear();
        PlayScene::TearDown();
    }
    json run(const std::string& steps, const std::string& extraKeys = "") {
        ScriptResult r = runScript(
            R"({"start": "Home", "screen": [1280, 720], )" + extraKeys + R"("steps": [)" + steps + "]}",
            ScriptOptions{});
        EXPECT_EQ(r.exitCode, 0) << r.error;
        return r.exitCode == 0 ? json::parse(r.dump) : json::object();
    }
    // The question the gate shows after `steps` (the same steps and seed ask it again).
    std::string answerAfter(const std::string& steps) {
        json dump = run(steps + R"(, {"snapshot": "gate"})");
        const json& gate =
            zentest::component(zentest::object(dump["snapshots"][0], "ParentalGate"), "ParentalGate");
        return std::to_string(gate.value("first", 0) * gate.value("second", 0));
    }
    static std::string keys(const std::string& digits) {
        std::string out;
        for (char d : digits) out += std::string(R"(, {"click": "ParentalGate/Panel/Key)") + d + R"("})";
        return out;
    }
};

TEST_F(ParentalGateTest, NoSingleTapOpensALinkFromTheMenuOrAnAd) {
    struct Case {
        const char* what;
        std::string steps;
        std::string keys;
        std::string url;
    } cases[] = {
        {"rate", kRate, "", kListing},
        {"a promotion panel", R"({"wait": 3}, {"click": "Menu/Promo1"})",
         R"("web": )" + promotionReplies().dump() + ", ", "https://store.test/app-ball"},
        {"a shown interstitial", kToSecondLoading + ", " + join(tap(640, 360)), "",
         "https://primo.example/click/house-ad"},
        {"the loading scene's banner",
         R"({"wait": 3}, {"click": "Menu/Play"}, {"wait": 0.6}, )" + join(tap(640, 20)), "",
         "https://primo.example/click/house-ad"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        json dump = run(c.steps + R"(, {"snapshot": "after"}, {"wait": 1})", c.keys);
        auto asked = events(dump, "link.gate");
        ASSERT_EQ(asked.size(), 1u);
        EXPECT_EQ(asked[0]["url"], c.url);
        EXPECT_TRUE(events(dump, "link.open").empty());
        const json* gate = zentest::findObject(dump["snapshots"][0], "ParentalGate");
        ASSERT_NE(gate, nullptr);
        EXPECT_TRUE((*gate)["activeInHierarchy"].get<bool>());
    }
}

TEST_F(ParentalGateTest, TheRightAnswerOpensTheLinkAndAnythingElseOpensNothing) {
    const std::string answer = answerAfter(kRate);
    ASSERT_EQ(answer.size(), 2u) << "every question has a two-digit answer";
    std::string wrong = answer;
    wrong[1] = static_cast<char>('0' + (wrong[1] - '0' + 1) % 10);
    struct Case {
        const char* what;
        std::string after;
        bool opens;
        const char* line;
    } cases[] = {
        {"right", keys(answer), true, "parental gate: passed"},
        {"corrected", keys(answer.substr(0, 1)) + R"(, {"click": "ParentalGate/Panel/Erase"})" + keys(answer),
         true, "parental gate: passed"},
        {"wrong", keys(wrong), false, "parental gate: wrong answer"},
        {"closed", R"(, {"click": "ParentalGate/Panel/Close"})", false, "parental gate: closed"},
        {"answered after the scene changed", R"(, {"click": "Menu/Play"}, {"wait": 1})" + keys(answer), true,
         "parental gate: passed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        json dump = run(kRate + c.after + R"(, {"wait": 0.1}, {"snapshot": "after"})");
        auto opened = events(dump, "link.open");
        ASSERT_EQ(opened.size(), c.opens ? 1u : 0u);
        if (c.opens) {
            EXPECT_EQ(opened[0]["url"], kListing);
        }
        if (c.line) {
            EXPECT_TRUE(zentest::logged(dump, c.line));
        }
        EXPECT_EQ(zentest::findObject(dump["snapshots"][0], "ParentalGate"), nullptr) << "the gate is gone";
    }
}

// The back key closes the gate (the rate button's or the parents' corner's) and opens no exit
// dialog under it; each showing asks another question.
TEST_F(ParentalGateTest, TheQuestionChangesAndTheBackKeyClosesTheGateOnly) {
    std::string steps = kRate;
    for (int i = 0; i < 6; ++i)
        steps += std::string(R"(, {"snapshot": "q"}, {"key": "back"}, {"snapshot": "closed"}, {"click": ")") +
                 (i % 2 ? "Menu/Rate" : "Menu/Parents") + R"("})";
    json dump = run(steps);
    std::set<std::pair<int, int>> questions;
    for (const auto& s : dump["snapshots"]) {
        EXPECT_FALSE(zentest::object(s, "Menu/Box")["activeSelf"].get<bool>());
        if (s["label"] == "closed") {
            EXPECT_EQ(zentest::findObject(s, "ParentalGate"), nullptr);
            continue;
        }
        const json& gate = zentest::component(zentest::object(s, "ParentalGate"), "ParentalGate");
        questions.insert({gate.value("first", 0), gate.value("second", 0)});
    }
    EXPECT_GE(questions.size(), 3u);
    EXPECT_FALSE(zentest::logged(dump, "upadate")) << "the back key did not reach the menu";
    EXPECT_TRUE(events(dump, "link.open").empty());
    EXPECT_FALSE(zentest::object(dump["snapshots"].back(), "Menu/Corner")["activeSelf"].get<bool>());
}

// The bypass is for fixture scenes only: no shipped scene or template carries it.
TEST(ShippedContent, NoSceneOpensLinksWithoutTheGate) {
    int files = 0;
    for (const auto& e : fs::recursive_directory_iterator(ZEN_SOURCE_DIR "/content")) {
        if (e.path().extension() != ".json") continue;
        std::ifstream f(e.path());
        std::string text((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
        EXPECT_EQ(text.find("\"DirectLinks\""), std::string::npos) << e.path();
        ++files;
    }
    EXPECT_GT(files, 9);
}
