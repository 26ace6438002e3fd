// The repository's own data through the real program: every scene and template under content/
// passes `zentavo check`, and every example script under examples/ runs and dumps the same bytes
// twice with the same seed.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/RunBinary.h"
#include "tests/support/TempDir.h"

namespace fs = std::filesystem;

namespace {

std::string quoted(const fs::path& p) {
    return "'" + p.string() + "'";
}

std::vector<fs::path> jsonFilesUnder(const fs::path& dir) {
    std::vector<fs::path> out;
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) return out;
    for (const auto& e : fs::recursive_directory_iterator(dir))
        if (e.is_regular_file() && e.path().extension() == ".json") out.push_back(e.path());
    std::sort(out.begin(), out.end());
    return out;
}

std::string readFile(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

class RepositoryFilesTest : public ::testing::Test {
  protected:
    const fs::path source{ZEN_SOURCE_DIR};
};

}  // namespace

// Lines of `zentavo check` output that are not notes about reserved build list slots.
std::string problemLines(const std::string& out) {
    std::istringstream in(out);
    std::string line, kept;
    while (std::getline(in, line))
        if (line.find(" is reserved (no scene built yet)") == std::string::npos &&
            !line.ends_with(" files checked, no problems"))
            kept += line + "\n";
    return kept;
}

// Example scripts are the .json files at the top of examples/; one whose name has a folder
// beside it (examples/harness_demo.json, examples/harness_demo/) runs on that folder's content.
std::string contentOptionFor(const fs::path& script) {
    fs::path own = script.parent_path() / script.stem();
    return fs::is_regular_file(own / "project.json") ? " --content " + quoted(own) : "";
}

TEST_F(RepositoryFilesTest, ContentPassesTheChecker) {
    const std::string content = quoted(source / "content");
    // no files: the project, its build list and every template
    zentest::Run all = zentest::runMerged("check --content " + content);
    EXPECT_EQ(all.exitCode, 0) << all.out;
    EXPECT_EQ(problemLines(all.out), "");
    EXPECT_TRUE(all.out.ends_with(" files checked, no problems\n")) << all.out;
    // the examples' own content folders too
    for (const auto& e : fs::directory_iterator(source / "examples"))
        if (fs::is_regular_file(e.path() / "project.json")) {
            zentest::Run ex = zentest::runMerged("check --content " + quoted(e.path()));
            EXPECT_EQ(ex.exitCode, 0) << ex.out;
            EXPECT_EQ(problemLines(ex.out), "");
        }

    // every scene and template file by name, also those no build list entry reaches
    std::vector<fs::path> files = jsonFilesUnder(source / "content/scenes");
    for (const fs::path& t : jsonFilesUnder(source / "content/templates")) files.push_back(t);
    ASSERT_FALSE(files.empty());
    std::string args;
    for (const fs::path& f : files) args += " " + quoted(f);
    zentest::Run each = zentest::runMerged("check --content " + content + args);
    EXPECT_EQ(each.exitCode, 0) << each.out;
    EXPECT_EQ(problemLines(each.out), "");
    EXPECT_TRUE(each.out.ends_with("zentavo check: " + std::to_string(files.size()) +
                                   " files checked, no problems\n"))
        << each.out;
}

TEST_F(RepositoryFilesTest, ExampleScriptsRunAndDumpTheSameBytesTwice) {
    std::vector<fs::path> scripts;
    for (const auto& e : fs::directory_iterator(source / "examples"))
        if (e.is_regular_file() && e.path().extension() == ".json") scripts.push_back(e.path());
    std::sort(scripts.begin(), scripts.end());
    ASSERT_FALSE(scripts.empty());
    zentest::TempDir dir("examples");
    for (const fs::path& s : scripts) {
        SCOPED_TRACE(s.filename().string());
        std::string dumps[2];
        for (int i = 0; i < 2; ++i) {
            fs::path out = dir / (s.stem().string() + "." + std::to_string(i) + ".json");
            zentest::Run r = zentest::runMerged("script " + quoted(s) + contentOptionFor(s) +
                                                " --seed 5 --out " + quoted(out));
            ASSERT_EQ(r.exitCode, 0) << r.out;
            dumps[i] = readFile(out);
        }
        EXPECT_EQ(dumps[0], dumps[1]);
        auto dump = nlohmann::json::parse(dumps[0], nullptr, false);
        ASSERT_FALSE(dump.is_discarded());
        // one snapshot per snapshot step: the script ran to its end
        auto script = nlohmann::json::parse(readFile(s));
        size_t snapshotSteps =
            std::count_if(script["steps"].begin(), script["steps"].end(),
                          [](const nlohmann::json& st) { return st.contains("snapshot"); });
        EXPECT_EQ(dump["snapshots"].size(), snapshotSteps);
    }
}

// Every sound the Playroom's generator (tools/make_sounds.py) ships is played by something: a
// scene, a template or an animation names it.
TEST_F(RepositoryFilesTest, EveryPlayroomSoundIsUsed) {
    std::string everything;
    for (const fs::path& f : jsonFilesUnder(source / "content")) everything += readFile(f);
    const std::string tool = readFile(source / "tools/make_sounds.py");
    size_t sounds = 0;
    for (size_t at = tool.find("write(\""); at != std::string::npos; at = tool.find("write(\"", at + 1)) {
        const size_t from = at + 7, to = tool.find('"', from);
        const std::string name = "sounds/" + tool.substr(from, to - from);
        ++sounds;
        EXPECT_NE(everything.find("\"" + name + "\""), std::string::npos)
            << name << " is shipped but never used";
    }
    EXPECT_GT(sounds, 5u);
}
