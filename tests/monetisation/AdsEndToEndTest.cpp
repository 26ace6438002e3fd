// Advertising and analytics end to end: scripts drive the fixture scenes, the desktop stand-in
// SDKs answer as the "sdk" simulation setting says, and the dump shows what happened.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>

#include "tests/monetisation/AdsScript.h"
#include "tests/support/TempDir.h"

using nlohmann::json;

namespace {

// One script step that calls a component's method by name. The method must be one of the strings
// that AdProbe registers.
json call(const std::string& method, const std::string& target = "Probe",
          const std::string& cls = "AdProbe") {
    return {{"call", target}, {"component", cls}, {"method", method}};
}
json wait(double s) {
    return {{"wait", s}};
}
// A tap at a screen point (pixels, origin bottom left).
std::vector<json> tap(const json& at) {
    // Two steps, press and release at the same point, so the release ends on whatever was pressed.
    return {{{"touch", "down"}, {"screen", at}}, {{"touch", "up"}, {"screen", at}}};
}

using AdsEndToEnd = AdsScript;

TEST_F(AdsEndToEnd, StartsConsentThenNetworkAThenNetworkBAndRequestsEverySlot) {
    // The second Start stands for coming back to the main menu. It comes two seconds later, when
    // the first has finished its work.
    AdsRun r = run({{"steps", {call("Start"), wait(2), call("Start"), wait(1)}}});
    ASSERT_EQ(r.exitCode, 0) << r.error;
    int meta = r.event("ads.orbi.metadata", {{"category", "gdpr"}, {"entries", {{"consent", true}}}});
    int a = r.event("ads.primo.initialize");
    int b = r.event("ads.orbi.initialize", {{"gameId", "orbi-game-7"}, {"testMode", false}});
    // Checking the first index is enough: event gives a negative number when nothing matches, and
    // the two comparisons below then force the other two to be found as well.
    ASSERT_GE(meta, 0);
    EXPECT_LT(meta, a);
    EXPECT_LT(a, b);
    // Network B's start must already carry the consent, which is why the metadata has to be sent
    // before either network begins.
    EXPECT_EQ(r.events[static_cast<size_t>(b)]["metadata"]["gdpr"]["consent"], true);
    EXPECT_EQ(r.of("ads.primo.initialize").size(), 1u) << "a second visit starts nothing";

    // After network A is ready: rewarded first, then the three slots, banner 1, the big banner.
    int at = r.line("Loading the rewarded ad.");
    ASSERT_GE(at, 0);
    for (std::string t : {"Loading the interstitial ad1.", "Loading the interstitial ad2.",
                          "Loading the interstitial ad3.", "Banner Ad 1 Req", "Big Banner Ad Req"}) {
        // Each search starts at the line found before it, so the loop proves the order of the
        // requests and not just that they were made.
        int next = r.line(t, at);
        EXPECT_GT(next, at) << t;
        at = next;
    }
    EXPECT_EQ(r.count("Banner Ad 2 Req"), 0u) << "TwoBanners is off";
    for (std::string t :
         {"Rewarded ad loaded with response : ", "Interstitial ad1 loaded with response : ",
          "Interstitial ad2 loaded with response : ", "Interstitial ad3 loaded with response : ",
          "Big Banner Ad Loaded", "OrbiAds OnInitializationComplete", "OrbiAds OnOrbiAdsAdLoaded"})
        EXPECT_GE(r.line(t), 0) << t;
    EXPECT_EQ(r.count("OrbiAds OnOrbiAdsAdLoaded"), 2u);  // its interstitial and its rewarded placement
    EXPECT_GE(r.event("ads.primo.interstitial.load", {{"unit", "zen-int-2"}}), 0);
    // The big banner loads hidden.
    EXPECT_GT(r.event("ads.primo.banner.hide", {{"unit", "zen-mrec"}}),
              r.event("ads.primo.banner.loaded", {{"unit", "zen-mrec"}}));
}

TEST_F(AdsEndToEnd, AnInterstitialComesFromTheFirstReadySlotAndOnlyThatSlotReloadsAfterClosing) {
    struct Case {
        std::vector<std::string> failing;
        int shown;
    };
    for (Case c : {Case{{}, 1}, Case{{"zen-int-1"}, 2}, Case{{"zen-int-1", "zen-int-2"}, 3}}) {
        // Half a minute keeps the ad from ending by itself, so when it closes below, the close
        // button did it.
        json sdk = {{"interstitialSeconds", 30}};
        // The unit after the slash limits the failure to one slot:
        // "primo.loadInterstitial/zen-int-1" leaves the slots 2 and 3 to load normally.
        for (auto& u : c.failing)
            sdk["primo.loadInterstitial/" + u] = {{"result", "failure"}, {"error", "No fill"}};
        AdsRun r = run({{"sdk", sdk}, {"steps", {call("Start"), wait(2), call("Interstitial"), wait(0.5)}}});
        ASSERT_EQ(r.exitCode, 0) << r.error;
        std::string unit = "zen-int-" + std::to_string(c.shown), ad = "ad" + std::to_string(c.shown);
        // The slot's number is the ninth character of the unit: "zen-int-2" gives "2", and so the
        // line for ad2.
        for (auto& u : c.failing)
            EXPECT_GE(r.line("interstitial ad" + u.substr(8) + " failed to load an ad with error : No fill"),
                      0);
        int shown = r.event("ads.primo.interstitial.show", {{"unit", unit}});
        ASSERT_GE(shown, 0) << unit;
        EXPECT_EQ(r.of("ads.primo.interstitial.show").size(), 1u);

        // Close it with its close button, as a child would.
        json script = {{"sdk", sdk}, {"steps", {call("Start"), wait(2), call("Interstitial"), wait(0.5)}}};
        // Where the close button lies is known only once the ad has been shown. The first run
        // reports it, and the second repeats the same steps and adds the tap.
        for (auto& s : tap(r.events[static_cast<size_t>(shown)]["close"])) script["steps"].push_back(s);
        script["steps"].push_back(wait(1));
        AdsRun closed = run(script);
        ASSERT_EQ(closed.exitCode, 0) << closed.error;
        int line = closed.line("Interstitial " + ad + " full screen content closed.");
        ASSERT_GE(line, 0) << ad;
        // Searched from the closing line on, because the same text was also logged by the first
        // load at the start.
        EXPECT_GT(closed.line("Loading the interstitial " + ad + ".", line), line);
        for (int other = 1; other <= 3; ++other) {
            // The other slots may have loaded at the start, but after the closing line there must
            // be no further request for them: -1 means not found.
            if (other == c.shown) continue;
            EXPECT_EQ(closed.line("Loading the interstitial ad" + std::to_string(other) + ".", line), -1);
        }
        EXPECT_EQ(closed.event("ads.primo.interstitial.closed", {{"unit", unit}, {"completed", false}}) >= 0,
                  true);
    }
}

TEST_F(AdsEndToEnd, WithEveryNetworkASlotFailingTheShowFallsBackToNetworkB) {
    // Without a unit in the key, the failure applies to all three slots.
    json failing = {{"primo.loadInterstitial", {{"result", "failure"}, {"error", "No fill"}}}};
    AdsRun ready =
        run({{"sdk", failing}, {"steps", {call("Start"), wait(2), call("Interstitial"), wait(0.2)}}});
    ASSERT_EQ(ready.exitCode, 0) << ready.error;
    int show = ready.event("ads.orbi.show", {{"placement", "Interstitial_Android"}});
    ASSERT_GE(show, 0);
    EXPECT_GE(ready.event("ads.orbi.showStart", {{"placement", "Interstitial_Android"}}), 0);
    int primo = ready.line("Primo not Loaded");
    ASSERT_GE(primo, 0);
    EXPECT_EQ(ready.count("No Interstital was Loaded"), 0u);
    // Three requests at the start and three more from the show that found nothing ready, 3 + 3 =
    // 6.
    EXPECT_EQ(ready.of("ads.primo.interstitial.load").size(), 6u) << "all three slots again";

    json noB = failing;
    // Now network B cannot start either, so the show has nothing left to fall back on.
    noB["orbi.initialize"] = {{"result", "failure"}, {"error", "bad game id"}};
    AdsRun down = run({{"sdk", noB}, {"steps", {call("Start"), wait(2), call("Interstitial"), wait(0.2)}}});
    ASSERT_EQ(down.exitCode, 0) << down.error;
    EXPECT_GE(down.line("OrbiAds OnInitializationFailed"), 0);
    int none = down.line("No Interstital was Loaded");
    ASSERT_GE(none, 0);
    EXPECT_GT(down.line("Primo not Loaded", none), none);
    EXPECT_EQ(down.of("ads.orbi.show").size(), 0u);
    // Network B is not asked to show anything, but its interstitial is still asked for, as a later
    // show would need it.
    EXPECT_GE(down.event("ads.orbi.load", {{"placement", "Interstitial_Android"}}), 0);
    EXPECT_EQ(down.of("ads.primo.interstitial.load").size(), 6u);
}

TEST_F(AdsEndToEnd, WithAdsRemovedNoNetworkStartsAndNothingAppears) {
    AdsRun r = run({{"prefs", {{"removeads", 1}}},
                    {"steps",
                     {call("Start"), wait(2), call("Interstitial"), call("Banner"), call("MREC"),
                      call("Rewarded"), wait(2)}}});
    ASSERT_EQ(r.exitCode, 0) << r.error;
    // The removal is a stored preference, so it has to be honoured at the start, before a network
    // is initialized, and not only when an ad is due.
    EXPECT_TRUE(r.of("ads.primo.initialize").empty());
    EXPECT_TRUE(r.of("ads.orbi.*").empty());
    // Nothing is asked of either network at all, banners included (a paid removal that still
    // requested banners was a fault).
    EXPECT_TRUE(r.of("ads.*").empty()) << r.of("ads.*").front();
    EXPECT_LT(r.line("Banner Ad 1 Req"), 0);
}

TEST_F(AdsEndToEnd, RewardedAdsRewardOnlyWhenEarnedAndReportFailuresToTheCaller) {
    // Network A's rewarded ad: the countdown runs out, the reward is given, the slot reloads.
    AdsRun won = run(
        {{"sdk", {{"rewardedSeconds", 2}}}, {"steps", {call("Start"), wait(2), call("Rewarded"), wait(4)}}});
    ASSERT_EQ(won.exitCode, 0) << won.error;
    int given = won.line("probe: rewarded");
    ASSERT_GE(given, 0);
    // The caller's callback runs first and the handler's own line follows directly, with nothing
    // logged between them.
    EXPECT_EQ(won.line("Rewarded Ad Reward Given"), given + 1);
    EXPECT_GE(won.line("Primo Can Show Rewarded true"), 0);
    int closed = won.line("Rewarded ad full screen content closed.");
    ASSERT_GT(closed, given);
    EXPECT_EQ(won.line("Loading the rewarded ad.", closed - 1), closed - 1) << "reload first, then the line";
    EXPECT_EQ(won.count("probe: not rewarded"), 0u);

    // Its close button is there from the start: closed before the countdown, it earns nothing.
    json early = {{"sdk", {{"rewardedSeconds", 4}}},
                  {"steps", {call("Start"), wait(2), call("Rewarded"), wait(0.5)}}};
    AdsRun shown = run(early);
    int show = shown.event("ads.primo.rewarded.show");
    ASSERT_GE(show, 0);
    ASSERT_TRUE(shown.events[static_cast<size_t>(show)].contains("close"));
    for (auto& s : tap(shown.events[static_cast<size_t>(show)]["close"])) early["steps"].push_back(s);
    // Longer than the four-second countdown, so a reward that was merely late, and not withheld,
    // would still appear in the log.
    early["steps"].push_back(wait(5));
    AdsRun closedEarly = run(early);
    ASSERT_EQ(closedEarly.exitCode, 0) << closedEarly.error;
    EXPECT_GE(closedEarly.event("ads.primo.rewarded.closed", {{"completed", false}}), 0);
    EXPECT_TRUE(closedEarly.of("ads.primo.rewarded.earned").empty());
    EXPECT_LT(closedEarly.line("probe: rewarded"), 0);

    // Nothing from network A and network B down: the failure callback once, and a new load.
    json down = {{"primo.loadRewarded", {{"result", "failure"}, {"error", "No fill"}}},
                 {"orbi.initialize", {{"result", "failure"}}}};
    AdsRun lost = run({{"sdk", down}, {"steps", {call("Start"), wait(2), call("Rewarded"), wait(1)}}});
    ASSERT_EQ(lost.exitCode, 0) << lost.error;
    EXPECT_GE(lost.line("Rewarded ad failed to load an ad with error : No fill"), 0);
    // Exactly once: a caller told twice about one failure could act on it twice.
    EXPECT_EQ(lost.count("probe: not rewarded"), 1u);
    int failed = lost.line("Inside Orbi Rewarded Failed");
    ASSERT_GE(failed, 0);
    // One request at the start and one after the failed show, so that the next attempt has a
    // chance.
    EXPECT_EQ(lost.of("ads.primo.rewarded.load").size(), 2u);

    // Network B's rewarded placement rewards even when skipped.
    json skipped = {{"primo.loadRewarded", {{"result", "failure"}}}, {"orbi.show", {{"result", "skipped"}}}};
    AdsRun skip = run({{"sdk", skipped}, {"steps", {call("Start"), wait(2), call("Rewarded"), wait(2)}}});
    ASSERT_EQ(skip.exitCode, 0) << skip.error;
    EXPECT_GE(skip.event("ads.orbi.showComplete", {{"placement", "Rewarded_Android"}, {"state", "SKIPPED"}}),
              0);
    // The reward is expected once although the state is SKIPPED, unlike network A, where closing
    // early earns nothing.
    EXPECT_EQ(skip.count("probe: rewarded"), 1u);
    EXPECT_GE(skip.line("Orbi Rew completed"), 0);

    // No callbacks at all: no crash, and the flows still run (a failure with no one to tell).
    AdsRun bare =
        run({{"sdk", down}, {"steps", {call("Start"), wait(2), call("RewardedNoCallbacks"), wait(1)}}});
    ASSERT_EQ(bare.exitCode, 0) << bare.error;
    EXPECT_GE(bare.line("Inside Orbi Rewarded Failed"), 0);
    // Shown again while the slot reloads after a close: the failure reaches the caller.
    AdsRun again =
        run({{"sdk",
              {{"rewardedSeconds", 1},
               {"primo.loadRewarded", json::array({json::object(), {{"result", "never"}}})}}},
             {"steps", {call("Start"), wait(2), call("Rewarded"), wait(3), call("Rewarded"), wait(1)}}});
    ASSERT_EQ(again.exitCode, 0) << again.error;
    EXPECT_GE(again.line("Inside Show Rewarded Exception"), 0);
    // The first ad ran to its end and was rewarded, so the single failure belongs to the second
    // call.
    EXPECT_EQ(again.count("probe: not rewarded"), 1u);
}

TEST_F(AdsEndToEnd, BannersShowAtTheirPlaceReplaceTheirPredecessorAndGoAway) {
    AdsRun r = run({{"screen", {1280, 720}},
                    {"steps",
                     {call("Start"), wait(2), call("Banner"), wait(1), call("MREC"), call("HideBanner"),
                      call("HideBanner"), call("HideMREC"), wait(0.2)}}});
    ASSERT_EQ(r.exitCode, 0) << r.error;
    auto loaded = r.of("ads.primo.banner.loaded");
    ASSERT_GE(loaded.size(), 3u);  // banner 1 at start, the big banner, banner 1 again
    // The second request destroyed the first view before making its own.
    int firstDestroy = r.event("ads.primo.banner.destroy", {{"unit", "zen-banner-1"}});
    int secondCreate = -1;
    // The counter goes up only for creations of banner 1, because the checks before it stop the
    // condition early. It equals 2 just once, so the loop needs no break to keep that index.
    for (size_t i = 0, n = 0; i < r.events.size(); ++i)
        if (r.events[i]["type"] == "ads.primo.banner.create" && r.events[i]["unit"] == "zen-banner-1" &&
            ++n == 2)
            secondCreate = static_cast<int>(i);
    ASSERT_GE(secondCreate, 0);
    EXPECT_LT(firstDestroy, secondCreate);
    EXPECT_EQ(r.of("ads.primo.banner.destroy").size(), 3u) << "replaced, removed, removed again harmlessly";
    json banner = loaded.front();
    EXPECT_EQ(banner["size"], json::array({320, 50}));
    EXPECT_EQ(banner["position"], "Bottom");
    int mrec = r.event("ads.primo.banner.loaded", {{"unit", "zen-mrec"}});
    EXPECT_EQ(r.events[static_cast<size_t>(mrec)]["size"], json::array({300, 250}));
    EXPECT_EQ(r.events[static_cast<size_t>(mrec)]["position"], "BottomLeft");
    EXPECT_GE(r.event("ads.primo.banner.show", {{"unit", "zen-mrec"}}), 0);
    EXPECT_EQ(r.of("ads.primo.banner.hide").size(), 2u);  // on load, and hideMREC
}

// The events file is appended to, never through a symlink and never a FIFO (which would hang the
// game at its first event) or anything but a regular file; a new one is the player's alone.
TEST_F(AdsEndToEnd, AnalyticsAreAppendedOnlyToARegularFileOfTheirOwn) {
    zentest::TempDir data("analytics-odd");
    // Points the runs of this test at a folder of their own. It is cleared at the end so that
    // later runs do not write there.
    dataDir = data.str();
    const std::filesystem::path file = data.path() / "analytics.jsonl", outside = data.str() + "-outside";
    struct Case {
        const char* name;
        std::function<void()> arrange;
        bool written;
    } cases[] = {
        {"no file yet", [] {}, true},
        {"a symlink to a file elsewhere",
         [&] {
             std::ofstream(outside) << "theirs\n";
             std::filesystem::create_symlink(outside, file);
         },
         false},
        {"a dangling symlink", [&] { std::filesystem::create_symlink(outside, file); }, false},
        {"a FIFO", [&] { ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0); }, false},
        {"a folder", [&] { std::filesystem::create_directory(file); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from nothing. For a symlink this removes the link and not what it
        // points to, and for a folder the folder itself, so the target outside is removed
        // separately.
        std::filesystem::remove_all(file);
        std::filesystem::remove(outside);
        c.arrange();
        AdsRun r = run({{"steps", {wait(0.5), call("Play"), call("Arrive")}}});
        ASSERT_EQ(r.exitCode, 0) << r.error;
        const auto said = std::count_if(r.log.begin(), r.log.end(), [](const std::string& l) {
            return l.rfind("analytics: cannot append to analytics.jsonl", 0) == 0;
        });
        // One complaint for the whole run although two events were sent, so a file that cannot be
        // used does not fill the log.
        EXPECT_EQ(said, c.written ? 0 : 1);
        // This covers the dangling link too: had the game created a file through it, that file
        // would exist now and would not contain "theirs".
        if (std::filesystem::exists(outside)) {
            std::ifstream in(outside);
            EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "theirs\n");
        }
        if (c.written) {
            // Readable and writable by the owner only, whatever the usual rights of new files are.
            EXPECT_EQ(std::filesystem::status(file).permissions(), std::filesystem::perms(0600));
            std::ifstream in(file);
            int lines = 0;
            for (std::string l; std::getline(in, l);) ++lines;
            // One line for each event, the level start from Play and the level end from Arrive.
            EXPECT_EQ(lines, 2);
        }
    }
    // This file lies beside the temporary folder and not inside it, so it needs its own removal.
    std::filesystem::remove(outside);
    dataDir.clear();
}

TEST_F(AdsEndToEnd, AnalyticsEventsCarryTheirParametersIntoTheDumpAndTheFile) {
    zentest::TempDir data("analytics-e2e");
    dataDir = data.str();
    AdsRun r = run({{"steps", {wait(0.5), call("Play"), call("Arrive"), {{"key", "back"}}, wait(0.1)}}});
    ASSERT_EQ(r.exitCode, 0) << r.error;
    EXPECT_GE(r.event("analytics.collection", {{"enabled", true}}), 0) << "dependencies available";
    EXPECT_GE(r.event("analytics.event", {{"name", "levelStart"}, {"params", {{"level", "MainMenu"}}}}), 0);
    // The level end carries the name of the running fixture scene, while the level start carries
    // the fixed name that the probe passes.
    EXPECT_GE(r.event("analytics.event", {{"name", "levelEnd"}, {"params", {{"levelName", "AdsHome"}}}}), 0);
    std::ifstream in(std::filesystem::path(dataDir) / "analytics.jsonl");
    std::vector<json> lines;
    // Each line has to be a complete JSON value by itself, since parse throws on anything else.
    for (std::string l; std::getline(in, l);) lines.push_back(json::parse(l));
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["event"], "levelStart");
    EXPECT_EQ(lines[1]["params"]["levelName"], "AdsHome");
    dataDir.clear();

    AdsRun bad = run(
        {{"sdk", {{"statly.checkDependencies", {{"result", "failure"}, {"error", "UnavailableMissing"}}}}},
         {"steps", {wait(0.5)}}});
    ASSERT_EQ(bad.exitCode, 0) << bad.error;
    EXPECT_GE(bad.line("Could not resolve all Statly dependencies: UnavailableMissing"), 0);
    // When the dependencies are missing, collection is not switched on at all, rather than
    // switched on and failing later.
    EXPECT_TRUE(bad.of("analytics.collection").empty());
}

TEST_F(AdsEndToEnd, BadSimulationSettingsAreRefusedWithTheirReason) {
    struct Case {
        json sdk;
        std::string says;
    };
    // The four cases are a call name that does not exist, a result outside the known words, a
    // negative delay and a duration of zero. A delay may be 0, but a duration may not.
    for (const Case& c :
         {Case{{{"primo.loadEverything", json::object()}}, "unknown call \"primo.loadEverything\""},
          Case{{{"orbi.load", {{"result", "maybe"}}}}, "\"result\" must be"},
          Case{{{"primo.initialize", {{"delay", -1}}}}, "\"delay\" must be 0 to 3600 seconds"},
          Case{{{"interstitialSeconds", 0}}, "must be more than 0"}}) {
        // There are no steps, so the refusal can only come from the settings. Exit code 2 sets it
        // apart from the 0 of a normal run.
        AdsRun r = run({{"sdk", c.sdk}, {"steps", json::array()}});
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_NE(r.error.find(c.says), std::string::npos) << r.error;
    }
}

}  // namespace
