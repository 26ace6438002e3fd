// The game's own home scene through the `zentavo script` binary, with the simulation setting
// read from sdk.json in the data directory.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

using nlohmann::json;
namespace fs = std::filesystem;

namespace {

struct Binary {
    int exitCode = -1;
    json dump;
};

Binary runHome(const std::string& sdkJson, const json& steps) {
    const char* bin = std::getenv("ZENTAVO_BIN");
    fs::path dir = fs::temp_directory_path() / "zen-home-sdk";
    fs::remove_all(dir);
    fs::create_directories(dir / "data");
    if (!sdkJson.empty()) std::ofstream(dir / "data" / "sdk.json") << sdkJson;
    std::ofstream(dir / "script.json") << json{{"start", "Home"}, {"steps", steps}}.dump();
    std::string cmd = std::string(bin) + " script " + (dir / "script.json").string() + " --data-dir " +
                      (dir / "data").string() + " --out " + (dir / "dump.json").string() + " --content " +
                      ZEN_SOURCE_DIR "/content";
    Binary b;
    b.exitCode = std::system(cmd.c_str());
    std::ifstream in(dir / "dump.json");
    std::stringstream text;
    text << in.rdbuf();
    if (b.exitCode == 0) b.dump = json::parse(text.str());
    fs::remove_all(dir);
    return b;
}

int firstEvent(const json& dump, const std::string& type) {
    for (size_t i = 0; i < dump["events"].size(); ++i)
        if (dump["events"][i]["type"] == type) return static_cast<int>(i);
    return -1;
}

bool logged(const json& dump, const std::string& text) {
    for (auto& l : dump["log"])
        if (l["text"].get<std::string>().find(text) != std::string::npos) return true;
    return false;
}

TEST(HomeSceneAds, TheMenuStartsBothNetworksWithTestUnitsAndSdkJsonDecidesTheAnswers) {
    if (!std::getenv("ZENTAVO_BIN")) GTEST_SKIP() << "ZENTAVO_BIN not set (run through ctest)";
    json steps = {{{"wait", 3}},
                  {{"call", "Ads"}, {"component", "AdCalls"}, {"method", "showInterstitial"}},
                  {{"wait", 0.5}}};
    Binary b = runHome(R"({"orbi.initialize": {"result": "failure", "error": "no such game"},
                          "primo.loadInterstitial": {"result": "failure", "error": "No fill"}})",
                       steps);
    ASSERT_EQ(b.exitCode, 0);
    int meta = firstEvent(b.dump, "ads.orbi.metadata"), a = firstEvent(b.dump, "ads.primo.initialize"),
        o = firstEvent(b.dump, "ads.orbi.initialize");
    ASSERT_GE(meta, 0);
    EXPECT_LT(meta, a);
    EXPECT_LT(a, o);
    EXPECT_EQ(b.dump["events"][o]["testMode"], true);
    int load = firstEvent(b.dump, "ads.primo.interstitial.load");
    ASSERT_GE(load, 0);
    EXPECT_EQ(b.dump["events"][load]["unit"], "primo-test-interstitial");
    EXPECT_TRUE(logged(b.dump, "interstitial ad1 failed to load an ad with error : No fill"));
    EXPECT_TRUE(logged(b.dump, "OrbiAds OnInitializationFailed"));
    EXPECT_TRUE(logged(b.dump, "No Interstital was Loaded"));

    Binary bad = runHome("{not json", {{{"wait", 1}}});
    ASSERT_EQ(bad.exitCode, 0);
    EXPECT_TRUE(logged(bad.dump, "sdk.json: not valid JSON; the stand-in SDKs answer with their defaults"));
    EXPECT_GE(firstEvent(bad.dump, "ads.primo.initialized"), 0);

    Binary deep = runHome(std::string(100000, '['), {{{"wait", 1}}});
    ASSERT_EQ(deep.exitCode, 0);
    EXPECT_TRUE(logged(deep.dump,
                       "sdk.json: not valid JSON; the stand-in SDKs answer with their defaults (line 1, "
                       "column 65: nested deeper than 64 levels)"));
}

}  // namespace
