// The parents' corner on the shipped home scene, behind the parental gate: sound switches kept
// across runs, the parents' choice of personalised ads reaching both networks, removing the ads
// through the desktop store (and what the next loading scene then shows), restoring it on a new
// install, and starting a place afresh.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/harness/Harness.h"
#include "sdk/desktop/DesktopSdk.h"
#include "tests/support/DumpQuery.h"
#include "tests/support/PlayScene.h"
#include "tests/support/TempDir.h"

using namespace zen;
using nlohmann::json;
namespace fs = std::filesystem;

namespace {

// Plays the shipped home scene from scripts of JSON steps and checks the resulting dump, its
// snapshots and the files left in the data directory. A script is built by joining strings: the
// steps that pass the gate come first, then clicks inside the corner, then waits and snapshots.
// Getting past the gate takes a separate run that reads the question, so one test often plays the
// scene several times. Runs given the same data directory act as successive launches of one
// install, while a fresh directory acts as a new install.
const std::string kOpen = R"({"wait": 3}, {"click": "Menu/Parents"})";
// Ends with a slash, so a control's path is appended directly: "Music/On" becomes
// "Menu/Corner/Panel/Music/On".
const std::string kPanel = "Menu/Corner/Panel/";

// Keeps the dump's order, which lets callers take back() as the latest event. The result is empty
// when nothing matches, so check the size before indexing.
std::vector<json> events(const json& dump, const std::string& type) {
    std::vector<json> out;
    for (const auto& e : dump["events"])
        if (e["type"] == type) out.push_back(e);
    return out;
}

// Gives the time of the first match, or -1 when there is none; a result of 0 or more therefore
// means the event happened, even at the very start.
double timeOf(const json& dump, const std::string& type) {
    for (const auto& e : dump["events"])
        if (e["type"] == type) return e["time"].get<double>();
    return -1;
}

// A missing file reads as an empty object, so value("removeads", 0) falls back to 0 for an install
// that has saved nothing. Malformed text gives a discarded value instead of an exception.
json prefs(const fs::path& dir) {
    std::ifstream f(dir / "prefs.json");
    return f ? json::parse(f, nullptr, false) : json::object();
}

}  // namespace

struct ParentsCornerRun : zentest::PlayScene {
    ParentsCornerRun() : PlayScene(kShippedContent) {}
    zentest::TempDir dir{"corner"};
    void SetUp() override {
        PlayScene::SetUp();
        sdkdesktop::installDesktopSdks();
    }
    // The keys are raw JSON pasted between "screen" and "steps", so a non-empty string must end
    // with a comma. An empty dataDir means the fixture's own directory, shared by the runs of one
    // test. A failed script records a test failure and returns an empty object.
    json run(const std::string& steps, const std::string& keys = "", const std::string& dataDir = "") {
        ScriptOptions o;
        o.dataDir = dataDir.empty() ? dir.str() : dataDir;
        ScriptResult r = runScript(
            R"({"start": "Home", "screen": [1280, 720], )" + keys + R"("steps": [)" + steps + "]}", o);
        EXPECT_EQ(r.exitCode, 0) << r.error;
        return r.exitCode == 0 ? json::parse(r.dump) : json::object();
    }
    // The home menu's corner button, and the gate's right answer (the same seed asks the same).
    std::string opened(const std::string& keys = "") {
        // The probe has its own directory, so finding the answer leaves nothing in the data under
        // test. It takes the same keys as the real run to keep both under the same setup.
        zentest::TempDir probe{"corner-probe"};
        json dump = run(kOpen + R"(, {"snapshot": "gate"})", keys, probe.str());
        const json& gate =
            zentest::component(zentest::object(dump["snapshots"][0], "ParentalGate"), "ParentalGate");
        std::string steps = kOpen;
        // Types the product digit by digit: for 7 and 8 the answer 56 becomes a click on Key5 and
        // then one on Key6.
        for (char d : std::to_string(gate.value("first", 0) * gate.value("second", 0)))
            steps += std::string(R"(, {"click": "ParentalGate/Panel/Key)") + d + R"("})";
        return steps;
    }
    // Begins with a comma, so it can only follow at least one earlier step.
    static std::string click(const std::string& what) { return R"(, {"click": ")" + kPanel + what + R"("})"; }
};

TEST_F(ParentsCornerRun, OnlyAnAdultOpensItAndItsSwitchesStartOnAsThePartsHaveThem) {
    json child = run(kOpen + R"(, {"click": "ParentalGate/Panel/Close"}, {"snapshot": "s"})");
    EXPECT_FALSE(zentest::object(child["snapshots"][0], "Menu/Corner")["activeSelf"].get<bool>());

    json adult = run(opened() + R"(, {"snapshot": "s"})");
    const json& s = adult["snapshots"][0];
    EXPECT_TRUE(zentest::object(s, "Menu/Corner")["activeSelf"].get<bool>());
    // Each switch is a pair of objects, On and Off, with one of them active. The two lists name
    // opposite halves, so a switch showing both or neither fails.
    for (auto* on : {"Music/On", "Sounds/On", "PersonalisedAds/Off", "RemoveAds"})
        EXPECT_TRUE(zentest::object(s, kPanel + on)["activeSelf"].get<bool>()) << on;
    for (auto* off : {"Music/Off", "Sounds/Off", "PersonalisedAds/On", "AdsRemoved"})
        EXPECT_FALSE(zentest::object(s, kPanel + off)["activeSelf"].get<bool>()) << off;
}

// Switched off in one run: silent at once, and from the start of the next run on the same data.
TEST_F(ParentsCornerRun, MusicAndSoundSwitchesHoldAcrossRuns) {
    json first = run(opened() + click("Music") + click("Sounds") + R"(, {"snapshot": "s"})");
    auto channels = events(first, "sound.channel");
    // Exactly two events for two clicks: a run that starts with both switches on reports no
    // channel change of its own.
    ASSERT_EQ(channels.size(), 2u);
    // The time is copied from the event itself, so the comparison covers the remaining fields, and
    // an unexpected extra field fails it.
    EXPECT_EQ(channels[0], json({{"type", "sound.channel"},
                                 {"time", channels[0]["time"]},
                                 {"channel", "Music"},
                                 {"muted", true}}));
    EXPECT_EQ(channels[1]["channel"], "Effects");
    EXPECT_TRUE(zentest::object(first["snapshots"][0], kPanel + "Music/Off")["activeSelf"].get<bool>());
    EXPECT_EQ(prefs(dir.path())["music"], 0);
    EXPECT_EQ(prefs(dir.path())["sounds"], 0);

    // No click here: the muting must come from the saved values, and time 0 shows it is applied
    // before any sound can slip out in the first frames.
    json second = run(R"({"wait": 1})");
    auto atStart = events(second, "sound.channel");
    ASSERT_EQ(atStart.size(), 2u);
    EXPECT_EQ(atStart[0]["time"], 0.0);
    EXPECT_TRUE(atStart[0]["muted"].get<bool>() && atStart[1]["muted"].get<bool>());

    json third = run(opened() + click("Music") + R"(, {"snapshot": "s"})");
    EXPECT_EQ(prefs(dir.path())["music"], 1);
    // This run also begins with the two muting events, so only the last one belongs to the click.
    EXPECT_EQ(events(third, "sound.channel").back(),
              json({{"type", "sound.channel"},
                    {"time", events(third, "sound.channel").back()["time"]},
                    {"channel", "Music"},
                    {"muted", false}}));
}

// The parents' choice goes to both networks at once, and is the consent of the next start.
TEST_F(ParentsCornerRun, PersonalisedAdsChoiceReachesBothNetworks) {
    json choice = run(opened() + click("PersonalisedAds"));
    auto meta = events(choice, "ads.orbi.metadata");
    // Each announcement is a consent entry followed by an audience entry. One pair goes out at the
    // start and another after the click, hence at least four, with the new consent second from the
    // end.
    ASSERT_GE(meta.size(), 4u);
    EXPECT_EQ(meta[meta.size() - 2]["entries"], json({{"consent", true}}));
    EXPECT_EQ(meta.back()["entries"], json({{"childDirected", true}, {"maxContentRating", "G"}}));
    EXPECT_TRUE(events(choice, "ads.primo.audience").back()["personalised"].get<bool>());

    json next = run(R"({"wait": 3})");
    // The consent is read from the initialize event, which shows that the network already had it
    // when it started.
    EXPECT_EQ(events(next, "ads.orbi.initialize")[0]["metadata"]["gdpr"], json({{"consent", true}}));
    EXPECT_TRUE(events(next, "ads.primo.initialize")[0]["audience"]["personalised"].get<bool>());
}

// Remove ads: each answer of the store, and what the next loading scene shows.
TEST_F(ParentsCornerRun, RemoveAdsPurchaseAndTheNextLoadingScene) {
    struct Case {
        const char* what;
        std::string sdk;  // the store's simulated answer ("" : the buyer presses on the sheet)
        // Names the button in the "store.sheet" event, "buy" or "cancel"; empty when the simulated
        // store answers by itself.
        std::string press;
        bool removed;
        const char* finalState;
    } cases[] = {
        {"bought on the sheet", "", "buy", true, "purchased"},
        {"cancelled on the sheet", "", "cancel", false, "cancelled"},
        {"failed", R"({"store.purchase": {"result": "failure", "error": "card declined"}})", "", false,
         "failed"},
        {"cancelled by the store", R"({"store.purchase": {"result": "cancelled"}})", "", false, "cancelled"},
        {"pending, then bought", R"({"store.purchase": {"result": "pending"}, "pendingSeconds": 2})", "",
         true, "purchased"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A directory for each case, otherwise the removal bought in the first would still hold in
        // the next.
        zentest::TempDir fresh{"corner-buy"};
        std::string keys = c.sdk.empty() ? "" : R"("sdk": )" + c.sdk + ", ";
        std::string steps = opened(keys) + click("RemoveAds") + R"(, {"snapshot": "sheet"})";
        if (!c.press.empty()) {
            // Where the desktop store drew its buttons: the first run says, the second presses.
            json sheet = run(steps, keys, fresh.str());
            json at = events(sheet, "store.sheet")[0][c.press];
            steps += R"(, {"touch": "down", "screen": )" + at.dump() + R"(}, {"touch": "up", "screen": )" +
                     at.dump() + "}";
            // The measuring run has already written data here. Emptying the directory lets the
            // pressing run start as the same new install, so the recorded position and the gate's
            // answer still apply.
            fs::remove_all(fresh.path());
            fs::create_directories(fresh.path());
        }
        // The wait of 3 s outlasts the 2 s of the pending case, so its purchase has settled before
        // the "after" snapshot. That snapshot has index 1, because "sheet" came first.
        steps +=
            R"(, {"wait": 3}, {"snapshot": "after"}, {"click": "Menu/Corner/Panel/Close"}, {"click": "Menu/Play"}, {"wait": 4.5}, {"snapshot": "selection"})";
        json dump = run(steps, keys, fresh.str());
        auto updates = events(dump, "store.purchaseUpdated");
        ASSERT_FALSE(updates.empty());
        EXPECT_EQ(updates.back()["state"], c.finalState);
        // rfind with position 0 is a prefix test, true for the last case only: its updates must be
        // "pending" and then "purchased".
        if (std::string(c.what).rfind("pending", 0) == 0) {
            ASSERT_EQ(updates.size(), 2u);
            EXPECT_EQ(updates[0]["state"], "pending");
        }
        EXPECT_EQ(prefs(fresh.path()).value("removeads", 0), c.removed ? 1 : 0);
        const json& after = dump["snapshots"][1];
        EXPECT_EQ(zentest::object(after, kPanel + "AdsRemoved")["activeSelf"].get<bool>(), c.removed);
        // The next loading scene: the big banner only while ads are on.
        double loading = -1;
        // Later loads overwrite earlier ones, so this ends as the time of the last "Loading"
        // scene, the one entered through Play. It stays -1 if there was none, and the assertion
        // below stops the case.
        for (const auto& e : events(dump, "scene.load"))
            if (e["name"] == "Loading") loading = e["time"].get<double>();
        ASSERT_GT(loading, 0);
        size_t shownThere = 0;
        for (const auto& e : events(dump, "ads.primo.banner.show"))
            shownThere += e["time"].get<double>() >= loading;
        EXPECT_EQ(shownThere, c.removed ? 0u : 1u);
    }
}

// A new install: the account still owns the removal, and restoring writes the key again.
TEST_F(ParentsCornerRun, RestoreWritesTheRemovalAgainOnANewInstall) {
    // The store's product is "remove_ads", while the saved key is "removeads". In the third case
    // the account owns the product but the restore fails, so the key must stay unwritten.
    struct Case {
        std::string sdk;
        bool removed;
    } cases[] = {
        {R"({"storeOwned": ["remove_ads"]})", true},
        {R"({"storeOwned": []})", false},
        {R"({"storeOwned": ["remove_ads"], "store.restore": {"result": "failure", "error": "offline"}})",
         false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sdk);
        zentest::TempDir fresh{"corner-restore"};
        std::string keys = R"("sdk": )" + c.sdk + ", ";
        json dump =
            run(opened(keys) + click("Restore") + R"(, {"wait": 1}, {"snapshot": "s"})", keys, fresh.str());
        EXPECT_EQ(prefs(fresh.path()).value("removeads", 0), c.removed ? 1 : 0);
        EXPECT_EQ(zentest::object(dump["snapshots"][0], kPanel + "AdsRemoved")["activeSelf"].get<bool>(),
                  c.removed);
        // The waiting sign must go away after a failed restore too, and the check below expects
        // the "store.restored" event in all three cases.
        EXPECT_FALSE(zentest::object(dump["snapshots"][0], kPanel + "Waiting")["activeSelf"].get<bool>());
        EXPECT_GE(timeOf(dump, "store.restored"), 0);
    }
}

// A place starts afresh only once a parent confirms it with the place's picture.
TEST_F(ParentsCornerRun, StartingAPlaceAfreshDeletesOnlyItsArrangementAfterYes) {
    for (const char* answer : {"No", "Yes"}) {
        SCOPED_TRACE(answer);
        // Both files are written again on each pass, so "Yes" does not depend on what "No" left.
        // Each temporary stream closes at the end of its statement, before the run begins. Only
        // the files' existence is checked, not their content.
        std::ofstream(dir.path() / "Playroom.dat") << "saved";
        std::ofstream(dir.path() / "Farm.dat") << "saved";
        json dump = run(
            opened() + click("Afresh") +
            R"(, {"click": "Menu/Corner/Places/Panel/Playroom"}, {"snapshot": "ask"}, {"click": "Menu/Corner/Confirm/Panel/)" +
            answer + R"("}, {"snapshot": "s"})");
        const json& ask = dump["snapshots"][0];
        EXPECT_TRUE(zentest::object(ask, "Menu/Corner/Confirm")["activeSelf"].get<bool>());
        EXPECT_EQ(
            zentest::component(zentest::object(ask, "Menu/Corner/Confirm/Panel/Place"), "UIImage")["sprite"],
            "pictures/menu/place_playroom.svg");
        // The right side is true for "No" only: the file must survive a refusal and be gone after
        // "Yes", while Farm.dat survives both.
        EXPECT_EQ(fs::exists(dir.path() / "Playroom.dat"), std::string(answer) == "No");
        EXPECT_TRUE(fs::exists(dir.path() / "Farm.dat"));
        EXPECT_FALSE(zentest::object(dump["snapshots"][1], "Menu/Corner/Confirm")["activeSelf"].get<bool>());
    }
}
