// The shipped places as a child meets them: how many things answer a tap or a drag in each place
// and in each screen width of it, and which behaviour classes of the game no shipped scene uses.
//
// What counts as answering (each object once, active when the place opens, not riding with the
// camera): a draggable (an Interactable, character or wearable that may be dragged), or an object
// with a collider and a behaviour that answers a press (a locker, door, switch, state changer,
// dispenser, animation player, ...), or a button of a canvas that lives in the room. Its screen
// width is where its world x falls when the background is cut into screen-wide strips.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Project.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIButton.h"
#include "game/core/Interactable.h"
#include "game/core/MainScript.h"
#include "tests/support/PlayScene.h"

using namespace zen;
using nlohmann::json;
namespace fs = std::filesystem;

namespace {

// Behaviours that answer a press on their own object's collider.
const std::set<std::string> kTapAnswers = {
    "LockerObject",    "SwitcherObject",    "StateChangerObject", "ObjectGenerator",      "ObjectGenerator2",
    "DoorScripts",     "AnimationPlayer",   "BumbleBee",          "PlayingBall",          "TestBallDrag",
    "Collider1",       "ChangePencilColor", "SprayParticle",      "HingeMachinesObjects", "Veggies",
    "BlackBoardObject"};

constexpr float kScreenWidth = 19.2f;  // a 16:9 view of the 10.8 tall room

bool answers(const GameObject& g) {
    bool collider = g.getComponent<Collider2D>() != nullptr;
    for (Component* c : g.components()) {
        const ClassInfo& ci = c->classInfo();
        if (ci.isA(Interactable::staticClass())) {
            if (static_cast<Interactable*>(c)->isAllowToDrag) return true;
            continue;
        }
        if (collider && kTapAnswers.count(ci.name)) return true;
        if (ci.name == "UIButton") {
            Canvas* canvas = g.getComponentInParent<Canvas>();
            if (canvas && canvas->inWorld()) return true;
        }
    }
    return false;
}

template <class F>
void walk(const GameObject& g, bool includeInactive, F&& fn) {
    if (!includeInactive && !g.activeInHierarchy()) return;
    fn(g);
    for (Transform* c : g.transform().children()) walk(c->gameObject(), includeInactive, fn);
}

struct Count {
    int total = 0;
    std::vector<int> perScreen;
    std::vector<std::string> names;
};

Count countPlace() {
    Count out;
    MainScript* ms = nullptr;
    for (GameObject* r : Runtime::get().allRootObjects())
        walk(*r, true, [&](const GameObject& g) {
            if (!ms) ms = g.getComponent<MainScript>();
        });
    if (!ms || !ms->bgTransform) return out;
    SpriteRenderer* bg = ms->bgTransform->gameObject().getComponent<SpriteRenderer>();
    if (!bg) return out;
    Bounds b = bg->bounds();
    const float left = b.min().x, width = b.size().x;
    const int screens = std::max(1, static_cast<int>(std::lround(width / kScreenWidth)));
    out.perScreen.assign(static_cast<size_t>(screens), 0);
    const Transform* camera = &ms->transform();
    for (GameObject* r : Runtime::get().allRootObjects()) {
        if (&r->transform() == camera) continue;  // the bar and what rides with the view
        walk(*r, false, [&](const GameObject& g) {
            if (!answers(g)) return;
            float x = g.transform().position().x;
            int i = std::clamp(static_cast<int>((x - left) / (width / static_cast<float>(screens))), 0,
                               screens - 1);
            ++out.perScreen[static_cast<size_t>(i)];
            ++out.total;
            out.names.push_back(g.name);
        });
    }
    return out;
}

struct PlacesDensity : zentest::PlayScene {
    PlacesDensity() : PlayScene(kShippedContent) {}
};

}  // namespace

TEST_F(PlacesDensity, EveryPlaceIsFullOfThingsThatAnswerAChild) {
    std::string error;
    ASSERT_TRUE(Project::load(ZEN_SOURCE_DIR "/content", error)) << error;
    Runtime& rt = Runtime::get();
    for (int index = 2; index <= 7; ++index) {
        const BuildEntry& e = rt.buildList.at(static_cast<size_t>(index));
        ASSERT_TRUE(rt.loadSceneNow(index)) << e.name;
        rt.step();
        Count c = countPlace();
        std::ostringstream per;
        for (int n : c.perScreen) per << " " << n;
        std::cout << e.name << ": " << c.total << " answering, per screen width" << per.str() << "\n";
        EXPECT_GE(c.total, 25) << e.name;
        ASSERT_FALSE(c.perScreen.empty()) << e.name << ": no background to measure";
        for (size_t i = 0; i < c.perScreen.size(); ++i)
            EXPECT_GE(c.perScreen[i], 8)
                << e.name << ", screen width " << i + 1 << " of " << c.perScreen.size();
    }
}

namespace {

std::string readFile(const fs::path& p) {
    std::ifstream f(p);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

void collectTypes(const json& v, std::set<std::string>& out) {
    if (v.is_object()) {
        auto t = v.find("type");
        if (t != v.end() && t->is_string()) out.insert(t->get<std::string>());
        for (const auto& [k, x] : v.items()) collectTypes(x, out);
    } else if (v.is_array()) {
        for (const auto& x : v) collectTypes(x, out);
    }
}

// The classes docs/scene-files.md lists, with why, under "Classes only test scenes use".
std::set<std::string> documentedTestOnly() {
    std::string doc = readFile(ZEN_SOURCE_DIR "/docs/scene-files.md");
    std::set<std::string> out;
    size_t at = doc.find("## Classes only test scenes use");
    if (at == std::string::npos) return out;
    size_t end = doc.find("\n## ", at + 3);
    std::string section = doc.substr(at, end == std::string::npos ? std::string::npos : end - at);
    std::regex item(R"(\n- `(\w+)`: \S)");
    for (std::sregex_iterator i(section.begin(), section.end(), item), e; i != e; ++i) out.insert((*i)[1]);
    return out;
}

}  // namespace

TEST(ShippedScenes, UseEveryBehaviourTheGameRegisters) {
    // The game's classes: every ZEN_DEFINE_CLASS under game/ that makes objects, bases aside.
    std::set<std::string> game;
    std::regex def(R"(ZEN_DEFINE_CLASS\((\w+)\))");
    for (const auto& f : fs::recursive_directory_iterator(ZEN_SOURCE_DIR "/game")) {
        if (f.path().extension() != ".cpp") continue;
        std::string text = readFile(f.path());
        for (std::sregex_iterator i(text.begin(), text.end(), def), e; i != e; ++i) {
            const ClassInfo* ci = ClassInfo::find((*i)[1]);
            if (ci && ci->create) game.insert((*i)[1]);
        }
    }
    ASSERT_GT(game.size(), 50u);
    // A base class is met through its subclasses (every slide is a SlideBase).
    for (const ClassInfo* ci : ClassInfo::all())
        if (ci->base && game.count(ci->name)) game.erase(ci->base->name);
    std::set<std::string> used;
    for (const char* dir : {"/content/scenes", "/content/templates"})
        for (const auto& f : fs::recursive_directory_iterator(std::string(ZEN_SOURCE_DIR) + dir))
            if (f.path().extension() == ".json") collectTypes(json::parse(readFile(f.path())), used);

    std::set<std::string> allowed = documentedTestOnly();
    std::vector<std::string> unused;
    for (const auto& c : game)
        if (!used.count(c) && !allowed.count(c)) unused.push_back(c);
    EXPECT_TRUE(unused.empty()) << "registered, in no shipped scene and not documented as for test scenes: "
                                << ::testing::PrintToString(unused);
    for (const auto& c : allowed) {
        EXPECT_TRUE(game.count(c)) << c << " is documented as for test scenes but the game has no such class";
        EXPECT_FALSE(used.count(c)) << c << " is documented as for test scenes but a shipped scene uses it";
    }
}
