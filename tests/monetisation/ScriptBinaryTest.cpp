// The game's own home scene through the `zentavo script` binary, with the simulation setting
// read from sdk.json in the data directory.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "tests/support/DumpQuery.h"
#include "tests/support/RunBinary.h"
#include "tests/support/TempDir.h"

using nlohmann::json;
namespace fs = std::filesystem;

namespace {

// Runs the game's script binary on the Home scene with a given sdk.json, then checks the event
// list and log it dumps. runHome hands back a Binary holding the exit code and the parsed dump.
// The dump stays JSON null unless the exit code is 0, so each test asserts the exit code before it
// looks inside.
struct Binary {
    int exitCode = -1;
    json dump;
};

Binary runHome(const std::string& sdkJson, const json& steps) {
    zentest::TempDir dir("home-sdk");
    fs::create_directories(dir / "data");
    // An empty sdkJson means no file at all, which is a different input from an empty file.
    if (!sdkJson.empty()) dir.write("data/sdk.json", sdkJson);
    const fs::path script = dir.write("script.json", json{{"start", "Home"}, {"steps", steps}}.dump());
    zentest::Run r =
        zentest::run("script " + script.string() + " --data-dir " + (dir / "data").string() + " --out " +
                     (dir / "dump.json").string() + " --content " + zentest::sourcePath("content"));
    Binary b;
    b.exitCode = r.exitCode;
    std::ifstream in(dir / "dump.json");
    std::stringstream text;
    text << in.rdbuf();
    // json::parse throws on bad text, so a failed run must not get this far; its exit code is
    // reported instead.
    if (b.exitCode == 0) b.dump = json::parse(text.str());
    return b;
}

// Gives the index of the first event of that type, or -1. As -1 is below every real index, a plain
// "less than" check also holds for an event that is absent.
int firstEvent(const json& dump, const std::string& type) {
    for (size_t i = 0; i < dump["events"].size(); ++i)
        if (dump["events"][i]["type"] == type) return static_cast<int>(i);
    return -1;
}

TEST(HomeSceneAds, TheMenuStartsBothNetworksWithTestUnitsAndSdkJsonDecidesTheAnswers) {
    json steps = {{{"wait", 3}},
                  {{"call", "Ads"}, {"component", "AdCalls"}, {"method", "showInterstitial"}},
                  {{"wait", 0.5}}};
    Binary b = runHome(R"({"orbi.initialize": {"result": "failure", "error": "no such game"},
                          "primo.loadInterstitial": {"result": "failure", "error": "No fill"}})",
                       steps);
    ASSERT_EQ(b.exitCode, 0);
    int meta = firstEvent(b.dump, "ads.orbi.metadata"), a = firstEvent(b.dump, "ads.primo.initialize"),
        o = firstEvent(b.dump, "ads.orbi.initialize");
    // Rules out -1 first. With meta at least 0, the two comparisons below also prove that a and o
    // were found, so indexing with o is valid.
    ASSERT_GE(meta, 0);
    EXPECT_LT(meta, a);
    EXPECT_LT(a, o);
    EXPECT_EQ(b.dump["events"][o]["testMode"], true);
    int load = firstEvent(b.dump, "ads.primo.interstitial.load");
    ASSERT_GE(load, 0);
    EXPECT_EQ(b.dump["events"][load]["unit"], "primo-test-interstitial");
    EXPECT_TRUE(zentest::logContains(b.dump, "interstitial ad1 failed to load an ad with error : No fill"));
    EXPECT_TRUE(zentest::logContains(b.dump, "OrbiAds OnInitializationFailed"));
    EXPECT_TRUE(zentest::logContains(b.dump, "No Interstital was Loaded"));

    Binary bad = runHome("{not json", {{{"wait", 1}}});
    ASSERT_EQ(bad.exitCode, 0);
    EXPECT_TRUE(zentest::logContains(
        bad.dump, "sdk.json: not valid JSON; the stand-in SDKs answer with their defaults"));
    EXPECT_GE(firstEvent(bad.dump, "ads.primo.initialized"), 0);

    // The first 64 brackets are within the limit; the 65th is refused, hence column 65.
    Binary deep = runHome(std::string(100000, '['), {{{"wait", 1}}});
    ASSERT_EQ(deep.exitCode, 0);
    EXPECT_TRUE(zentest::logContains(
        deep.dump,
        "sdk.json: not valid JSON; the stand-in SDKs answer with their defaults (line 1, "
        "column 65: nested deeper than 64 levels)"));
}

}  // namespace
