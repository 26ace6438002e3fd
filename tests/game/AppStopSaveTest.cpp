// The place is kept when the app stops: paused, sent to the background or quitting, the Playroom
// writes the very file its navigation would, and the next run (same data directory) finds it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/harness/Harness.h"
#include "engine/platform/PendingWrites.h"
#include "tests/support/PlayScene.h"
#include "tests/support/TempDir.h"

using nlohmann::json;

namespace {
struct AppStopSave : zentest::PlayScene {
    AppStopSave() : PlayScene(kShippedContent) {}
    static json run(const std::string& dataDir, const json& steps) {
        json script = {{"start", "Playroom"}, {"screen", {1920, 1080}}, {"steps", steps}};
        zen::ScriptOptions o;
        o.dataDir = dataDir;
        o.seed = 5;
        zen::ScriptResult r = zen::runScript(script.dump(), o);
        EXPECT_EQ(r.exitCode, 0) << r.error;
        return r.exitCode == 0 ? json::parse(r.dump) : json::object();
    }
    static const json* named(const json& snapshot, const std::string& name) {
        for (const auto& o : snapshot["objects"])
            if (o["name"] == name) return &o;
        return nullptr;
    }
    static std::string bytes(const std::filesystem::path& p) {
        std::ifstream in(p, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    // The duck moved across the room, then what the system says.
    static json play(const json& stop) {
        return {{{"wait", 1.2}},
                {{"drag", {{"from", {-9.5, -4.5}}, {"to", {-4.0, -4.4}}, {"seconds", 0.4}}}},
                {{"wait", 1.0}},
                stop,
                {{"snapshot", "stopped"}}};
    }
};
}  // namespace

TEST_F(AppStopSave, PauseAndQuitWriteWhatTheNavigationWritesAndTheNextRunRestoresIt) {
    zentest::TempDir navigated("nav_save");
    run(navigated.str(),
        play({{"call", "Main Camera"}, {"component", "StateSaverAndLoader"}, {"method", "SaveTheState"}}));
    const std::string byNavigation = bytes(navigated / "Playroom.dat");
    ASSERT_FALSE(byNavigation.empty());

    for (const char* stop : {"pause", "quit"}) {
        SCOPED_TRACE(stop);
        zentest::TempDir data("app_stop");
        json first = run(data.str(), play({{"app", stop}}));
        ASSERT_TRUE(std::filesystem::exists(data / "Playroom.dat"));
        EXPECT_EQ(bytes(data / "Playroom.dat"), byNavigation) << "the same record as the navigation's";

        // The next run: the duck is where it was left (on the dance mat).
        const json* left = named(first["snapshots"][0], "Duck");
        json second = run(data.str(), {{{"wait", 1.2}}, {{"snapshot", "back"}}});
        const json* duck = named(second["snapshots"][0], "Duck");
        ASSERT_TRUE(left && duck);
        EXPECT_NE((*left)["position"], json({-9.5, -4.5, 0})) << "the duck was not moved";
        EXPECT_EQ((*duck)["path"], (*left)["path"]);
        EXPECT_EQ((*duck)["position"], (*left)["position"]);

        // Stopped again before this visit's restore ran: the file is kept as it was.
        run(data.str(), {{{"wait", 0.5}}, {{"app", stop}}});
        EXPECT_EQ(bytes(data / "Playroom.dat"), byNavigation);
    }
}

// In the window saves are written off the frame; a stop's save is on disk before the stop goes
// on, with nothing of it left queued.
TEST_F(AppStopSave, WithWritesOffTheFrameTheStopsSaveIsWrittenAtOnce) {
    zen::PendingWrites::setBackground(true);
    zentest::TempDir data("app_stop_bg");
    run(data.str(), play({{"app", "pause"}}));
    EXPECT_EQ(zen::PendingWrites::pending(), 0u);
    EXPECT_TRUE(std::filesystem::exists(data / "Playroom.dat"));
    zen::PendingWrites::setBackground(false);
}
