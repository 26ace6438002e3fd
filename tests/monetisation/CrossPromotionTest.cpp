// Cross promotion: panels show only what a good reply brought, through canned replies in
// scripts and through libcurl against a local HTTP server that misbehaves in every usual way.
#include <httplib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <thread>

#include "engine/backend/CurlWebRequests.h"
#include "engine/core/Assets.h"
#include "engine/core/EventLog.h"
#include "engine/core/Log.h"
#include "engine/harness/Harness.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/platform/Platform.h"
#include "engine/scene/Project.h"
#include "engine/scene/Runtime.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIRawImage.h"
#include "game/monetisation/CrossPromotion.h"
#include "game/monetisation/GameConstants.h"
#include "game/monetisation/LoadCp.h"
#include "game/monetisation/cpManager.h"
#include "tests/monetisation/AdsScript.h"
#include "tests/support/TempDir.h"

using nlohmann::json;
namespace fs = std::filesystem;

namespace {

// Reads the bytes unchanged, which the PNG needs. A file that can't be opened gives an empty
// string.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

const std::string kIcon = ZEN_SOURCE_DIR "/content/pictures/promo/app_ball.png";

// A promotion scene: the manager with `entries` (name -> {TextUrl, statusUrl, ImageUrl}), one
// panel per entry and one with an index past the end, and a pop-up switcher with three pop-ups.
json promoScene(const std::vector<std::pair<std::string, json>>& entries) {
    json links = json::array();
    json panels = json::array();
    int i = 0;
    // Builds one panel whose click target and picture both refer back to itself by path. The
    // button starts non-interactable and the badge inactive, so a test that finds them switched on
    // knows it happened at run time. Positions step by 150 from -300: id 0 sits at -300, id 2 at
    // 0.
    auto panel = [&](const std::string& name, int id) {
        return json{
            {"name", name},
            {"components",
             {{{"type", "UIRect"}, {"anchoredPosition", {-300 + 150 * id, 0}}, {"sizeDelta", {120, 120}}},
              {{"type", "UIRawImage"}},
              {{"type", "UIButton"},
               {"interactable", false},
               {"onClick",
                {{{"target", "Canvas/" + name}, {"component", "LoadCp"}, {"method", "OpenLink"}}}}},
              {{"type", "LoadCp"}, {"CpID", id}, {"YourRawImage", "Canvas/" + name}}}},
            {"children",
             {{{"name", "Badge"},
               {"active", false},
               {"components", {{{"type", "UIRect"}, {"sizeDelta", {30, 30}}}, {{"type", "UIImage"}}}}}}}};
    };
    // The panel's CpID is the entry's position in `_links`, so both lists must grow together.
    // Tests rely on the same order when they index entries by number.
    for (auto& [name, e] : entries) {
        json l = e;
        l["name"] = name;
        links.push_back(l);
        panels.push_back(panel("Panel_" + name, i++));
    }
    // The scenes here have at most four entries, with ids 0 to 3, so 9 has no entry behind it.
    panels.push_back(panel("Panel_none", 9));
    json popups = json::array();
    // All three start inactive, so an active one in a snapshot was raised during the run.
    for (int p = 0; p < 3; ++p) popups.push_back({{"name", "Popup" + std::to_string(p)}, {"active", false}});
    return {{"scene", "Promo"},
            {"objects",
             {{{"name", "Main Camera"},
               {"tag", "MainCamera"},
               {"position", {0, 0, -10}},
               {"components", {{{"type", "Camera"}}, {{"type", "DirectLinks"}}}}},
              {{"name", "EventSystem"}, {"components", {{{"type", "EventSystem"}}}}},
              {{"name", "Promotion"}, {"components", {{{"type", "cpManager"}, {"_links", links}}}}},
              {{"name", "Popups"},
               {"components",
                {{{"type", "CrossPromotion"},
                  {"AdsArray", {"Popups/Popup0", "Popups/Popup1", "Popups/Popup2"}}}}},
               {"children", popups}},
              {{"name", "Canvas"}, {"components", {{{"type", "Canvas"}}}}, {"children", panels}}}}};
}

// Gives each test its own content root in a temporary directory, with a project of one scene. A
// test must call writeScene before it runs a script or loads the project, because SetUp creates
// only the folder for the scene file.
struct CrossPromotionTest : AdsScript {
    zentest::TempDir tmp{"promo"};
    fs::path dir = tmp.path();
    void SetUp() override {
        AdsScript::SetUp();
        fs::create_directories(dir / "scenes");
        // Lets paths such as pictures/promo/app_ball.png resolve under the temporary root without
        // copying the pictures.
        fs::create_symlink(ZEN_SOURCE_DIR "/content/pictures", dir / "pictures");
        std::ofstream(dir / "project.json")
            << R"({"buildList": [{"name": "Promo", "file": "scenes/promo.json"}]})";
        // Must follow AdsScript::SetUp, which sets the root to the monetisation fixtures.
        zen::Assets::setContentRoot(dir.string());
    }
    void TearDown() override { AdsScript::TearDown(); }
    // The temporary stream closes at the end of the statement, so the scene is fully written
    // before the caller goes on to load it.
    void writeScene(const json& scene) { std::ofstream(dir / "scenes" / "promo.json") << scene.dump(1); }
    // Collects the panel and its badge from a snapshot by full path. An object that isn't found
    // leaves its key out of the result.
    static json panelOf(const json& snapshot, const std::string& name) {
        json out = json::object();
        for (auto& o : snapshot["objects"]) {
            if (o["path"] == "Canvas/" + name) out["self"] = o;
            if (o["path"] == "Canvas/" + name + "/Badge") out["badge"] = o;
        }
        return out;
    }
    // A panel counts as shown only when its picture is enabled and its badge is active; one
    // without the other is not enough.
    static bool shown(const json& panel) {
        for (auto& c : panel["self"]["components"])
            if (c["type"] == "UIRawImage")
                return c["enabled"].get<bool>() && panel["badge"]["activeSelf"].get<bool>();
        return false;
    }
    // Returns the manager's entries as the snapshot recorded them, in scene order, or a json null
    // when there is no manager.
    static json entries(const json& snapshot) {
        for (auto& o : snapshot["objects"])
            if (o["name"] == "Promotion")
                for (auto& c : o["components"])
                    if (c["type"] == "cpManager") return c["_links"];
        return nullptr;
    }
};

// The shipped home scene's entries are addresses under the build's promotion base, empty by
// default: a first start requests nothing and says nothing, and its panels stay hidden. With a
// base (a build setting, or `play --promotion` for a demo) the same entries are fetched from it.
TEST_F(CrossPromotionTest, ShippedEntriesAreFetchedOnlyUnderAPromotionBase) {
    json home = json::parse(readFile(ZEN_SOURCE_DIR "/content/scenes/home.json"));
    std::vector<std::pair<std::string, json>> shipped;
    // A std::function because the walk calls itself for children; the manager may sit at any depth
    // of the scene. Entries are copied into `shipped`, so they don't depend on the walk's
    // temporaries.
    std::function<void(const json&)> walk = [&](const json& o) {
        for (const auto& c : o.value("components", json::array()))
            if (c["type"] == "cpManager")
                for (const auto& l : c["_links"]) shipped.emplace_back(l["name"], l);
        for (const auto& child : o.value("children", json::array())) walk(child);
    };
    for (const auto& o : home["objects"]) walk(o);
    // The canned replies below cover only the first of these entries, so the others serve as the
    // ones without an answer.
    ASSERT_EQ(shipped.size(), 3u);
    writeScene(promoScene(shipped));
    const std::string first = shipped[0].first;
    json web = {{"https://promo.test/p/" + first + "/icon.png", {{"file", "pictures/promo/app_ball.png"}}},
                {"https://promo.test/p/" + first + "/link.txt", {{"body", "https://store.test/" + first}}}};
    json script = {{"start", "Promo"}, {"web", web}, {"steps", {{{"wait", 2}}, {{"snapshot", "then"}}}}};
    struct Case {
        std::string base;
        bool firstShown;
        size_t warnings;  // "cross promotion: ..." lines: the two entries the canned replies lack
    } cases[] = {
        {"", false, 0}, {"https://promo.test/p/", true, 2 * 3 + 2}, {"https://promo.test/p", true, 8}};
    for (const Case& c : cases) {
        SCOPED_TRACE("base \"" + c.base + "\"");
        // The base is static state, so it is set just before the run and cleared straight after.
        // Clearing it ahead of the ASSERT matters: a failed ASSERT returns at once and would leave
        // the base set for later tests.
        GameConstants::promotionBase = c.base;
        AdsRun r = run(script);
        GameConstants::promotionBase.clear();
        ASSERT_EQ(r.exitCode, 0) << r.error;
        const json& then = r.dump["snapshots"][0];
        EXPECT_EQ(shown(panelOf(then, "Panel_" + first)), c.firstShown);
        for (size_t i = 1; i < shipped.size(); ++i)
            EXPECT_FALSE(shown(panelOf(then, "Panel_" + shipped[i].first)));
        // With a base, what the canned replies lack is said; without one nothing was asked.
        const auto said = std::count_if(r.log.begin(), r.log.end(), [](const std::string& l) {
            return l.rfind("cross promotion:", 0) == 0;
        });
        // Compares two truth values: an empty base requires no such line, and any other base
        // requires at least one.
        EXPECT_EQ(said == 0, c.base.empty()) << said;
        EXPECT_EQ(entries(then)[0]["Link"], c.firstShown ? "https://store.test/" + first : "");
    }
}

TEST_F(CrossPromotionTest, CannedRepliesOnlyGoodOnesReachThePanels) {
    auto e = [](const std::string& n) {
        return json{{"TextUrl", "https://promo.test/" + n + "/link.txt"},
                    {"statusUrl", "https://promo.test/" + n + "/status.txt"},
                    {"ImageUrl", "https://promo.test/" + n + "/icon.png"}};
    };
    writeScene(
        promoScene({{"good", e("good")}, {"missing", e("missing")}, {"bad", e("bad")}, {"slow", e("slow")}}));
    // Four kinds of entry: "good" answers everything, "missing" returns error statuses with
    // bodies, "bad" returns 200-style replies with unusable content, and "slow" delivers its
    // picture after 3 seconds while its link times out. Addresses not listed here, such as slow's
    // status, have no canned reply.
    json web = {{"https://promo.test/good/link.txt", {{"body", "https://store.test/app-ball\n"}}},
                {"https://promo.test/good/status.txt", {{"body", "show"}}},
                {"https://promo.test/good/icon.png", {{"file", "pictures/promo/app_ball.png"}}},
                {"https://promo.test/missing/link.txt", {{"status", 404}, {"body", "javascript:alert(1)"}}},
                {"https://promo.test/missing/status.txt", {{"status", 500}, {"body", "oops"}}},
                {"https://promo.test/missing/icon.png", {{"status", 404}, {"body", "not here"}}},
                {"https://promo.test/bad/link.txt", {{"body", std::string(5000, 'x')}}},
                {"https://promo.test/bad/icon.png", {{"body", "GIF89a but not really"}}},
                {"https://promo.test/slow/icon.png", {{"file", "pictures/promo/app_star.png"}, {"delay", 3}}},
                {"https://promo.test/slow/link.txt", {{"timeout", true}}}};
    // The waits bracket the 3 second delay: "early" is taken at about 1 second, before the slow
    // picture can arrive, and "late" at about 4 seconds, after it. The click and the pop-up call
    // come later, and "end" sees their effects.
    AdsRun r = run({{"start", "Promo"},
                    {"web", web},
                    {"steps",
                     {{{"wait", 1}},
                      {{"snapshot", "early"}},
                      {{"wait", 3}},
                      {{"snapshot", "late"}},
                      {{"click", "Canvas/Panel_good"}},
                      {{"call", "Popups"}, {"component", "CrossPromotion"}, {"method", "CallCrossPromoAd"}},
                      {{"wait", 12}},
                      {{"snapshot", "end"}}}}});
    ASSERT_EQ(r.exitCode, 0) << r.error;
    const json& early = r.dump["snapshots"][0];
    const json& late = r.dump["snapshots"][1];
    const json& end = r.dump["snapshots"][2];
    EXPECT_TRUE(shown(panelOf(early, "Panel_good")));
    EXPECT_FALSE(shown(panelOf(early, "Panel_slow"))) << "not there yet";
    EXPECT_TRUE(shown(panelOf(late, "Panel_slow")));
    // Checked in the last snapshot, so a late reply has had its time to show one of them wrongly.
    // Panel_none covers the index without an entry.
    for (auto* p : {"Panel_missing", "Panel_bad", "Panel_none"}) EXPECT_FALSE(shown(panelOf(end, p))) << p;
    json good = panelOf(end, "Panel_good");
    for (auto& c : good["self"]["components"])
        if (c["type"] == "UIButton") {
            EXPECT_TRUE(c["interactable"].get<bool>());
        }

    // Indices follow the order given to promoScene: 0 good, 1 missing, 2 bad, 3 slow.
    json links = entries(end);
    // The canned body ends in a newline and the stored link doesn't, so this also checks that the
    // end is trimmed.
    EXPECT_EQ(links[0]["Link"], "https://store.test/app-ball");
    EXPECT_EQ(links[0]["shouldShow"], "show");
    // A loaded picture appears in the snapshot as a pair of numbers, whereas an entry without one
    // has null, as checked for "bad" below.
    EXPECT_EQ(links[0]["CpTexture"], json::array({192, 192}));
    EXPECT_EQ(links[1]["Link"], "") << "a 404's body is never a link";
    EXPECT_EQ(links[1]["shouldShow"], "");
    EXPECT_EQ(links[2]["Link"], "") << "5000 bytes is no link";
    EXPECT_EQ(links[2]["CpTexture"], nullptr);
    EXPECT_EQ(links[3]["Link"], "") << "timed out";
    EXPECT_EQ(r.count("javascript:alert(1)"), 0u);

    // The single click on the good panel must log the link and record exactly one link.open event.
    // The ASSERT on the event's presence is made through the log line.
    int link = r.line("link is https://store.test/app-ball");
    ASSERT_GE(link, 0);
    EXPECT_EQ(r.of("link.open").size(), 1u);
    EXPECT_EQ(r.of("link.open")[0]["url"], "https://store.test/app-ball");
    // One call to CallCrossPromoAd raises the first pop-up of AdsArray and leaves the second down.
    for (auto& o : end["objects"]) {
        if (o["path"] == "Popups/Popup0") {
            EXPECT_TRUE(o["activeSelf"].get<bool>());
        }
        if (o["path"] == "Popups/Popup1") {
            EXPECT_FALSE(o["activeSelf"].get<bool>());
        }
    }
    // Fetched once per run: each address once by the manager, at most once more by a panel.
    size_t requests = 0;
    // Adds 1 for each log line that begins with this address, as find returns 0 only for a match
    // at the start.
    for (auto& l : r.log) requests += l.find("cross promotion: https://promo.test/missing/icon.png") == 0;
    EXPECT_LE(requests, 2u);
}

TEST_F(CrossPromotionTest, WithAdsRemovedOrOfflineNoPanelShows) {
    json entry = {{"TextUrl", "https://promo.test/link.txt"},
                  {"statusUrl", "https://promo.test/status.txt"},
                  {"ImageUrl", "https://promo.test/icon.png"}};
    writeScene(promoScene({{"good", entry}}));
    json web = {{"https://promo.test/link.txt", {{"body", "https://store.test/x"}}},
                {"https://promo.test/status.txt", {{"body", "show"}}},
                {"https://promo.test/icon.png", {{"file", "pictures/promo/app_ball.png"}}}};
    // The replies are all good here, so the removeads preference is the only thing that can keep
    // the panel hidden.
    AdsRun removed = run({{"start", "Promo"},
                          {"prefs", {{"removeads", 1}}},
                          {"web", web},
                          {"steps", {{{"wait", 1}}, {{"snapshot", "s"}}}}});
    ASSERT_EQ(removed.exitCode, 0) << removed.error;
    json s = removed.dump["snapshots"][0];
    // Looks at the panel object itself: with ads removed it is deactivated, not just left without
    // a picture.
    EXPECT_FALSE(panelOf(s, "Panel_good")["self"]["activeSelf"].get<bool>());
    EXPECT_EQ(entries(s)[0]["Link"], "") << "nothing is promoted, so nothing is fetched";

    // No canned replies are given, and the run is offline from its start. The panel must stay
    // hidden and the link empty.
    AdsRun offline =
        run({{"start", "Promo"}, {"network", "offline"}, {"steps", {{{"wait", 2}}, {{"snapshot", "s"}}}}});
    ASSERT_EQ(offline.exitCode, 0) << offline.error;
    EXPECT_FALSE(shown(panelOf(offline.dump["snapshots"][0], "Panel_good")));
    EXPECT_EQ(entries(offline.dump["snapshots"][0])[0]["Link"], "");
}

// The real thing: libcurl against a local server. The runtime is stepped frame by frame with a
// short real sleep, as a window would, until the answers are in or a deadline passes.
TEST_F(CrossPromotionTest, ALocalServerThatMisbehavesNeverShowsBadDataAndNeverHoldsAFrame) {
    httplib::Server server;
    std::string icon = readFile(kIcon);
    ASSERT_FALSE(icon.empty());
    server.Get("/good/link.txt",
               [](auto&, auto& res) { res.set_content("https://store.test/app-ball\n", "text/plain"); });
    server.Get("/good/status.txt", [](auto&, auto& res) { res.set_content("show", "text/plain"); });
    server.Get("/good/icon.png", [&](auto&, auto& res) { res.set_content(icon, "image/png"); });
    // Sleeps on a server thread for longer than the 2 seconds for which the frames below are
    // stepped, so this picture can't arrive in time.
    server.Get("/slow/icon.png", [&](auto&, auto& res) {
        std::this_thread::sleep_for(std::chrono::seconds(3));
        res.set_content(icon, "image/png");
    });
    // The body looks like a usable link, so only the status tells the client to refuse it.
    server.Get("/404/link.txt", [](auto&, auto& res) {
        res.status = 404;
        res.set_content("https://evil.test/from-a-404", "text/plain");
    });
    // 9u << 20 is 9,437,184 bytes, or 9 MiB, for what should be a short status word.
    server.Get("/huge/status.txt",
               [](auto&, auto& res) { res.set_content(std::string(9u << 20, 'a'), "text/plain"); });
    // Starts like a PNG and is labelled as one, so the failure has to come from decoding it rather
    // than from its content type.
    server.Get("/bad/icon.png", [](auto&, auto& res) { res.set_content("\x89PNG but broken", "image/png"); });
    // Redirects to itself, so a client that follows redirects without a limit would never finish.
    server.Get("/loop/icon.png", [](auto&, auto& res) { res.set_redirect("/loop/icon.png"); });
    // Binding comes before listening because the chosen port has to be known to build the
    // addresses in the scene. Letting the system pick it avoids clashes with ports already in use.
    int port = server.bind_to_any_port("127.0.0.1");
    ASSERT_GT(port, 0);
    // listen_after_bind blocks until the server is stopped, so it needs its own thread.
    std::thread serving([&] { server.listen_after_bind(); });
    std::string base = "http://127.0.0.1:" + std::to_string(port);
    auto e = [&](const std::string& text, const std::string& status, const std::string& image) {
        return json{{"TextUrl", base + text}, {"statusUrl", base + status}, {"ImageUrl", base + image}};
    };
    // "slow" and "bad" share the 404 link and the huge status and differ only in the picture.
    // "/none.txt" has no handler, so the server answers 404.
    writeScene(promoScene({{"good", e("/good/link.txt", "/good/status.txt", "/good/icon.png")},
                           {"slow", e("/404/link.txt", "/huge/status.txt", "/slow/icon.png")},
                           {"bad", e("/404/link.txt", "/huge/status.txt", "/bad/icon.png")},
                           {"loop", e("/none.txt", "/none.txt", "/loop/icon.png")}}));

    zen::Runtime& rt = zen::Runtime::get();
    // This test drives the runtime itself instead of calling run, so it has to clear the state and
    // the log first. The log check at the end then covers only this scene.
    rt.reset();
    zen::Log::clear();
    std::string error;
    ASSERT_TRUE(zen::Project::load(dir.string(), error)) << error;
    // Swapped in before the scene loads, so that requests made from its very first frame go
    // through libcurl. The previous object is kept and put back at the end.
    auto saved = zen::exchangeWebRequests(std::make_unique<zen::CurlWebRequests>());
    ASSERT_TRUE(rt.loadSceneNow(0));

    // Reads the live component, as no snapshot is taken here. A path that finds nothing counts as
    // not shown.
    auto panelShown = [](const std::string& name) {
        zen::GameObject* g = zen::findObjectByPath("Canvas/" + name);
        return g && g->getComponent<zen::UIRawImage>()->enabled();
    };
    double slowest = 0;
    auto start = std::chrono::steady_clock::now();
    // Until the manager's three walks are through every entry (the slow picture holds one).
    while (std::chrono::steady_clock::now() - start < std::chrono::seconds(2)) {
        auto t0 = std::chrono::steady_clock::now();
        // Only the step is timed; the 5 ms sleep that follows is left out of `slowest`.
        rt.step();
        slowest =
            std::max(slowest, std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_TRUE(panelShown("Panel_good"));
    EXPECT_FALSE(panelShown("Panel_slow")) << "still on its way";
    EXPECT_FALSE(panelShown("Panel_bad"));
    EXPECT_FALSE(panelShown("Panel_loop"));
    // The limit lies well below the server's 3 second sleep, so a step that waited for the slow
    // picture would exceed it.
    EXPECT_LT(slowest, 0.5) << "a frame waited on the network";
    // The entries are read while the scene is still loaded, before the reset below.
    Links* good = cpManager::instance->entry(0);
    EXPECT_EQ(good->Link, "https://store.test/app-ball");
    EXPECT_EQ(good->shouldShow, "show");
    EXPECT_EQ(cpManager::instance->entry(1)->Link, "") << "a 404 with a body";
    EXPECT_EQ(cpManager::instance->entry(1)->shouldShow, "") << "a huge body";
    EXPECT_FALSE(cpManager::instance->entry(2)->CpTexture) << "a bad picture";
    EXPECT_FALSE(cpManager::instance->entry(3)->CpTexture) << "a redirect loop";
    EXPECT_FALSE(zen::Log::contains("evil.test"));

    // The order matters: the scene goes first, while the requests object it used is still in
    // place, and then the saved one returns. The server must be stopped before the join, since
    // listen_after_bind would otherwise keep the thread running and the join would never return.
    rt.reset();
    zen::setWebRequests(std::move(saved));
    server.stop();
    serving.join();
}

}  // namespace
