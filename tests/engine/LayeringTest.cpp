// The runtime's modules stand in one order, lowest first (engine/README.md); a module includes
// only modules before it, and nothing in engine/ includes game/ or sdk/.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

namespace {

const std::vector<std::string> kOrder = {"core",  "input", "time",  "scene", "platform", "render", "physics",
                                         "tween", "anim",  "audio", "ui",    "harness",  "backend"};

int rank(const std::string& module) {
    for (size_t i = 0; i < kOrder.size(); ++i)
        if (kOrder[i] == module) return static_cast<int>(i);
    return -1;
}

TEST(EngineLayering, NoModuleIncludesOneAboveIt) {
    namespace fs = std::filesystem;
    const fs::path engine = fs::path(ZEN_SOURCE_DIR) / "engine";
    const std::regex include(R"re(^\s*#\s*include\s*"([a-z]+)/([a-z]+)/)re");
    std::vector<std::string> wrong;
    int files = 0;
    for (const auto& entry : fs::recursive_directory_iterator(engine)) {
        if (!entry.is_regular_file()) continue;
        std::string ext = entry.path().extension().string();
        if (ext != ".h" && ext != ".cpp") continue;
        std::string module = fs::relative(entry.path(), engine).begin()->string();
        int own = rank(module);
        if (own < 0) {
            wrong.push_back(module + ": a module missing from the order");
            continue;
        }
        ++files;
        std::ifstream in(entry.path());
        std::string line;
        while (std::getline(in, line)) {
            std::smatch m;
            if (!std::regex_search(line, m, include)) continue;
            std::string where = fs::relative(entry.path(), engine).string() + ": " + line;
            if (m[1] != "engine") {
                wrong.push_back(where);
            } else if (int other = rank(m[2]); other < 0 || other > own) {
                wrong.push_back(where);
            }
        }
    }
    EXPECT_GT(files, 50);
    EXPECT_TRUE(wrong.empty()) << [&] {
        std::string s;
        for (auto& w : wrong) s += w + "\n";
        return s;
    }();
}

}  // namespace
