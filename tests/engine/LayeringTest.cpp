// The code stands in layers: app → game → sdk/engine, game → engine, sdk → engine. Inside engine/
// and game/ the modules stand in one order each, lowest first (engine/README.md); a module includes
// only itself and modules before it. Each SDK's interface stands alone over sdk/common/; the game
// calls the SDKs through their interfaces only; the desktop implementation is the app's to pick.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const std::vector<std::string> kEngineOrder = {"core",   "input",   "time",   "scene", "platform",
                                               "render", "physics", "tween",  "anim",  "audio",
                                               "ui",     "harness", "backend"};
const std::vector<std::string> kGameOrder = {"core",        "characters",   "props",
                                             "persistence", "monetisation", "flow"};

int rank(const std::vector<std::string>& order, const std::string& module) {
    for (size_t i = 0; i < order.size(); ++i)
        if (order[i] == module) return static_cast<int>(i);
    return -1;
}

// May a file in top/module include a header in otherTop/otherModule?
bool allowed(const std::string& top, const std::string& module, const std::string& otherTop,
             const std::string& otherModule) {
    if (otherTop == "engine") {
        if (top != "engine") return true;
        int other = rank(kEngineOrder, otherModule);
        return other >= 0 && other <= rank(kEngineOrder, module);
    }
    if (otherTop == "sdk") {
        if (top == "app") return true;
        if (top == "sdk") return module == "desktop" || otherModule == module || otherModule == "common";
        return top == "game" && otherModule != "desktop";
    }
    if (otherTop == "game") {
        if (top == "app") return true;
        if (top != "game") return false;
        int other = rank(kGameOrder, otherModule);
        return other >= 0 && other <= rank(kGameOrder, module);
    }
    return false;  // app/ and tests/ are included by nothing below them
}

// Every arrow against the layers in the folder `top`, one line each.
std::vector<std::string> wrongArrows(const std::string& top, const std::vector<std::string>* order,
                                     int& files) {
    const fs::path root = fs::path(ZEN_SOURCE_DIR) / top;
    const std::regex include(R"re(^\s*#\s*include\s*"([a-z]+)/([a-z]+)/)re");
    std::vector<std::string> wrong;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        if (!entry.is_regular_file()) continue;
        std::string ext = entry.path().extension().string();
        if (ext != ".h" && ext != ".cpp") continue;
        const fs::path rel = fs::relative(entry.path(), root);
        std::string module = rel.has_parent_path() ? rel.begin()->string() : std::string();
        if (order && rank(*order, module) < 0) {
            wrong.push_back(top + "/" + rel.string() + ": a module missing from the order");
            continue;
        }
        ++files;
        std::ifstream in(entry.path());
        std::string line;
        while (std::getline(in, line)) {
            std::smatch m;
            if (std::regex_search(line, m, include) && !allowed(top, module, m[1], m[2]))
                wrong.push_back(top + "/" + rel.string() + ": " + line);
        }
    }
    return wrong;
}

std::string lines(const std::vector<std::string>& v) {
    std::string s;
    for (const auto& w : v) s += w + "\n";
    return s;
}

TEST(Layering, NoModuleIncludesOneAboveIt) {
    struct Folder {
        const char* top;
        const std::vector<std::string>* order;
        int atLeast;  // guards against a walk that finds nothing
    };
    for (const Folder& f : {Folder{"engine", &kEngineOrder, 50}, Folder{"game", &kGameOrder, 50},
                            Folder{"sdk", nullptr, 5}, Folder{"app", nullptr, 5}}) {
        SCOPED_TRACE(f.top);
        int files = 0;
        std::vector<std::string> wrong = wrongArrows(f.top, f.order, files);
        EXPECT_GT(files, f.atLeast);
        EXPECT_TRUE(wrong.empty()) << lines(wrong);
    }
}

TEST(Layering, TheRulesRefuseTheArrowsTheyAreMeantTo) {
    struct Case {
        const char *top, *module, *otherTop, *otherModule;
        bool ok;
    };
    const Case cases[] = {
        {"engine", "physics", "engine", "render", true},
        {"engine", "render", "engine", "physics", false},
        {"engine", "core", "game", "core", false},
        {"engine", "core", "sdk", "orbi", false},
        {"game", "core", "game", "core", true},
        {"game", "props", "game", "characters", true},
        {"game", "core", "game", "props", false},
        {"game", "monetisation", "game", "flow", false},
        {"game", "persistence", "game", "monetisation", false},
        {"game", "monetisation", "sdk", "orbi", true},
        {"game", "monetisation", "sdk", "desktop", false},
        {"game", "flow", "app", "x", false},
        {"sdk", "orbi", "engine", "platform", true},
        {"sdk", "orbi", "sdk", "desktop", false},
        {"sdk", "orbi", "sdk", "common", true},
        {"sdk", "statly", "sdk", "orbi", false},
        {"sdk", "desktop", "sdk", "statly", true},
        {"sdk", "desktop", "game", "core", false},
        {"app", "", "sdk", "desktop", true},
        {"app", "", "game", "flow", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(allowed(c.top, c.module, c.otherTop, c.otherModule), c.ok)
            << c.top << "/" << c.module << " -> " << c.otherTop << "/" << c.otherModule;
}

// The physics module's own headers (its world, the passes' shared geometry, a collider's private
// layout) are included by nothing outside engine/physics but its tests and benchmarks.
TEST(Layering, PhysicsInternalsStayInPhysics) {
    const std::regex internal(
        R"re(^\s*#\s*include\s*"engine/physics/(PhysicsWorld|PhysicsPieces|ColliderLayout)\.h")re");
    std::vector<std::string> wrong;
    for (const char* top : {"engine", "game", "sdk", "app"}) {
        const fs::path root = fs::path(ZEN_SOURCE_DIR) / top;
        for (const auto& entry : fs::recursive_directory_iterator(root)) {
            if (!entry.is_regular_file()) continue;
            const std::string rel = top + std::string("/") + fs::relative(entry.path(), root).string();
            if (rel.rfind("engine/physics/", 0) == 0) continue;
            std::ifstream in(entry.path());
            std::string line;
            while (std::getline(in, line))
                if (std::regex_search(line, internal)) wrong.push_back(rel + ": " + line);
        }
    }
    EXPECT_TRUE(wrong.empty()) << lines(wrong);
}

}  // namespace
