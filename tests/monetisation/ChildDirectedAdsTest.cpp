// Advertising fit for children on the shipped home scene: before either network starts it hears
// the parents' consent (none on a fresh store) and that the app is for children, rated G at
// most; analytics never carries an advertising identifier.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/harness/Harness.h"
#include "sdk/desktop/DesktopSdk.h"
#include "tests/support/PlayScene.h"
#include "tests/support/TempDir.h"

using namespace zen;
using nlohmann::json;

namespace {

int firstOf(const json& dump, const std::string& type) {
    for (size_t i = 0; i < dump["events"].size(); ++i)
        if (dump["events"][i]["type"] == type) return static_cast<int>(i);
    return -1;
}

const json& eventOf(const json& dump, const std::string& type) {
    int i = firstOf(dump, type);
    // Static, so the returned reference stays valid when the event is missing. Otherwise the
    // reference points into `dump`, which must outlive it.
    static const json none = json::object();
    return i < 0 ? none : dump["events"][static_cast<size_t>(i)];
}

}  // namespace

struct ChildDirectedAds : zentest::PlayScene {
    ChildDirectedAds() : PlayScene(kShippedContent) {}
    zentest::TempDir dir{"childads"};
    void SetUp() override {
        PlayScene::SetUp();
        sdkdesktop::installDesktopSdks();
    }
    // `keys` is pasted in as raw JSON text, so unless empty it must end with a comma: `"prefs":
    // {...}, ` lands directly before `"steps"`.
    json run(const std::string& keys, const std::string& steps = R"({"wait": 3})") {
        ScriptOptions o;
        o.dataDir = dir.str();
        ScriptResult r = runScript(R"({"start": "Home", )" + keys + R"("steps": [)" + steps + "]}", o);
        EXPECT_EQ(r.exitCode, 0) << r.error;
        return r.exitCode == 0 ? json::parse(r.dump) : json::object();
    }
};

TEST_F(ChildDirectedAds, BothNetworksHearConsentAndTheChildAudienceBeforeTheyStart) {
    // An absent preference and a stored 0 must both give no consent. The runs share one directory,
    // and the absent case goes first, before any case sets the preference.
    struct Case {
        const char* store;
        bool consent;
    } cases[] = {{"", false},
                 {R"("prefs": {"personalisedads": 1}, )", true},
                 {R"("prefs": {"personalisedads": 0}, )", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.store);
        json dump = run(c.store);
        const json& orbi = eventOf(dump, "ads.orbi.initialize");
        ASSERT_TRUE(orbi.contains("metadata"));
        EXPECT_EQ(orbi["metadata"]["gdpr"], json({{"consent", c.consent}}));
        EXPECT_EQ(orbi["metadata"]["audience"], json({{"childDirected", true}, {"maxContentRating", "G"}}));
        const json& primo = eventOf(dump, "ads.primo.initialize");
        // Primo gets consent inside its audience object as `personalised`, while Orbi gets it as a
        // separate gdpr entry.
        EXPECT_EQ(primo["audience"],
                  json({{"childDirected", true}, {"maxContentRating", "G"}, {"personalised", c.consent}}));
        EXPECT_EQ(eventOf(dump, "ads.primo.interstitial.load")["personalised"], c.consent);

        int noId = firstOf(dump, "analytics.advertisingId");
        // Stops the test on -1, which the cast below would turn into a huge index.
        ASSERT_GE(noId, 0);
        EXPECT_EQ(dump["events"][static_cast<size_t>(noId)]["collected"], false);
        // If collection never started, firstOf gives -1 and this fails too, since noId is at least
        // 0 here.
        EXPECT_LT(noId, firstOf(dump, "analytics.collection")) << "told before collection starts";
    }
}

TEST_F(ChildDirectedAds, AnalyticsLinesCarryNoAdvertisingIdentifier) {
    run("", R"({"wait": 3}, {"click": "Menu/Play"}, {"wait": 1})");
    std::ifstream f(dir.path() / "analytics.jsonl");
    std::string line;
    int lines = 0;
    // The file holds one JSON object per line; a line that doesn't parse throws and fails the
    // test.
    while (std::getline(f, line)) {
        ++lines;
        EXPECT_FALSE(json::parse(line).contains("advertisingId")) << line;
    }
    // A missing or empty file would skip the loop and check nothing, so at least one line is
    // required.
    EXPECT_GT(lines, 0);
}
