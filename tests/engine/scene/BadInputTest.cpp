// Hostile values in scene files and error lines that quote hostile bytes: refused with the
// usual "file: object/path: field: message" line, and every line printable.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "engine/core/ProjectSettings.h"
#include "engine/scene/Project.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/SceneBuilder.h"
#include "engine/scene/SceneCheck.h"
#include "engine/scene/SceneFile.h"
#include "tests/support/TempDir.h"

using namespace zen;
using nlohmann::json;
namespace fs = std::filesystem;

namespace {

// The scene project that SetUp loads before each test of the fixture below.
const std::string kFixtures = ZEN_SOURCE_DIR "/tests/fixtures/scenefiles";

// Lets each test load projects and swap loaders freely although the engine keeps that state in
// globals. The members take a copy of the state, SetUp loads the fixture project over it, and
// TearDown puts the copy back.
struct BadInput : ::testing::Test {
    // These initialisers run when gtest constructs the fixture, which is before SetUp. Filling
    // them in after Project::load would save the fixture project's values instead of the earlier
    // ones.
    std::string root = Assets::contentRoot();
    std::vector<std::string> sorting = SortingLayers::names();
    std::vector<BuildEntry> buildList = Runtime::get().buildList;
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(Project::load(kFixtures, error)) << error;
    }
    // gtest calls this even when the ASSERT in SetUp fails, so the globals are restored then too.
    // Reinstalling the scene loader matters because AFailedLoadSaysWhy replaces it with a lambda.
    void TearDown() override {
        Runtime::get().reset();
        Assets::setContentRoot(root);
        SortingLayers::setNames(sorting);
        Runtime::get().buildList = buildList;
        Project::installSceneLoader();
    }
    // Returns the complaints about one scene text; an empty list means it was accepted. Text that
    // does not parse returns early with the parser's complaints, so loadDocument only ever gets a
    // parsed document.
    static std::vector<std::string> problems(const std::string& text) {
        auto doc = std::make_shared<json>();
        SceneFile::Result r;
        if (!detail::parseJson("bad.json", text, *doc, r.problems)) return r.problems;
        return SceneFile::loadDocument("bad.json", doc, false).problems;
    }
};

}  // namespace

// Numbers a double holds but a float does not would load as infinities.
TEST_F(BadInput, FloatFieldsRefuseWhatAFloatCannotHold) {
    // `object` is a JSON fragment spliced in after the object's name, `field` is the path the
    // message must give and `says` is the number as it must be quoted. A float ends near
    // 3.4028e38, so 3.5e38 is just past the limit while 1e300 is far past it.
    struct Case {
        std::string object, field, says;
    } cases[] = {
        {R"("position": [1e300, -1e300, 0])", "position", "1e+300"},
        {R"("rotation": [0, 0, 1e39])", "rotation", "1e+39"},
        {R"("scale": [3.5e38, 1, 1])", "scale", "3.5e+38"},
        {R"("components": [{"type": "SpriteRenderer", "color": [1e300, 1, 1, 1]}])", "SpriteRenderer.color",
         "1e+300"},
        {R"("components": [{"type": "Camera", "orthographicSize": 1e39}])", "Camera.orthographicSize",
         "1e+39"},
        {R"("components": [{"type": "Camera", "orthographicSize": -3.5e38}])", "Camera.orthographicSize",
         "-3.5e+38"},
    };
    for (const Case& c : cases) {
        auto p = problems(R"({"scene": "S", "objects": [{"name": "Obj", )" + c.object + "}]}");
        // One line per field, not per number: the position case holds two numbers that are too
        // large, yet only 1e300 is looked for.
        ASSERT_EQ(p.size(), 1u) << c.object;
        // rfind with start 0 can match only at the very beginning, so this checks a prefix.
        EXPECT_EQ(p[0].rfind("bad.json: Obj: " + c.field + ": ", 0), 0u) << p[0];
        EXPECT_NE(p[0].find("too large for a float"), std::string::npos) << p[0];
        EXPECT_NE(p[0].find(c.says), std::string::npos) << p[0];
    }
    // The largest float itself and ordinary values still load.
    EXPECT_TRUE(problems(R"({"scene": "S", "objects": [{"name": "Obj", "position": [3.4e38, -1e-45, 0],
        "components": [{"type": "Camera", "orthographicSize": 5.4}]}]})")
                    .empty());
}

TEST_F(BadInput, UnknownSortingLayersAreRefused) {
    // The first component names a known layer and must add no problem, so the single line expected
    // has to come from the second.
    auto p = problems(R"({"scene": "S", "objects": [{"name": "Obj", "components": [
        {"type": "SpriteRenderer", "sortingLayerName": "Drag_Layer"},
        {"type": "SpriteRenderer", "sortingLayerName": "Nowhere"}]}]})");
    ASSERT_EQ(p.size(), 1u);
    EXPECT_EQ(p[0], "bad.json: Obj: SpriteRenderer.sortingLayerName: unknown sorting layer \"Nowhere\"");
}

// A load that fails says why on its own line, not only in the lines before it.
TEST_F(BadInput, AFailedLoadSaysWhy) {
    zentest::TempDir tmp("badinput");
    const fs::path dir = tmp.path();
    fs::create_directories(dir / "scenes");
    // The temporary stream is destroyed at the end of the statement, which flushes and closes the
    // file before Project::load reads it.
    std::ofstream(dir / "project.json") << R"({"sortingLayers": ["Default"],
        "buildList": [{"name": "Broken", "file": "scenes/broken.json"}]})";
    std::ofstream(dir / "scenes/broken.json")
        << R"({"scene": "Broken", "objects": [{"name": "Oops", "layer": "Nowhere"}]})";
    std::string error;
    // Loading the project succeeds although its only scene is broken; the bad layer surfaces when
    // loadSceneNow opens build list entry 0.
    ASSERT_TRUE(Project::load(dir.string(), error)) << error;
    Log::clear();
    EXPECT_FALSE(Runtime::get().loadSceneNow(0));
    ASSERT_FALSE(Log::lines().empty());
    // Both the file and the cause must be in this one last line.
    const std::string last = Log::lines().back().text;
    EXPECT_NE(last.find("scenes/broken.json could not be loaded"), std::string::npos) << last;
    EXPECT_NE(last.find("Oops: layer: unknown physics layer"), std::string::npos) << last;

    // A loader that fails without a word still gets a line that says so.
    Runtime::get().sceneFileLoader = [](const std::string&, int, std::string&) { return false; };
    Log::clear();
    EXPECT_FALSE(Runtime::get().loadSceneNow(0));
    ASSERT_EQ(Log::lines().size(), 1u);
    EXPECT_NE(Log::lines()[0].text.find("the loader gave no reason"), std::string::npos)
        << Log::lines()[0].text;
}

TEST(Printable, ControlCharactersAndBadUtf8AreEscaped) {
    struct Case {
        // Inputs with an embedded NUL need the explicit length, since a plain literal would end at
        // the NUL: "My\0Class" is 8 bytes. Every byte of a malformed sequence is escaped
        // separately.
        std::string in, out;
    } cases[] = {
        {"plain text", "plain text"},
        {std::string("My\0Class", 8), "My\\x00Class"},
        {"two\nlines\r", "two\\x0Alines\\x0D"},
        {"\x1b[31mred\x7f", "\\x1B[31mred\\x7F"},
        {"caf\xc3\xa9 \xf0\x9f\x8c\x9f", "caf\xc3\xa9 \xf0\x9f\x8c\x9f"},  // UTF-8 stays
        {"\xff\xfe", "\\xFF\\xFE"},
        {"\xc0\x80", "\\xC0\\x80"},                    // overlong NUL
        {"\xed\xa0\x80", "\\xED\\xA0\\x80"},           // a surrogate
        {"\xe2\x82", "\\xE2\\x82"},                    // cut short
        {"\xf4\x90\x80\x80", "\\xF4\\x90\\x80\\x80"},  // past U+10FFFF
    };
    for (const Case& c : cases) EXPECT_EQ(printable(c.in), c.out) << c.out;

    Log::setEcho(false);
    Log::clear();
    // The message goes in raw, so the escaped text read back shows that Log does the escaping
    // itself. The 22 counts the NUL and both quotes.
    Log::error(std::string("unexpected class 'A\0B'", 22));
    EXPECT_EQ(Log::lines().back().text, "unexpected class 'A\\x00B'");
    Log::clear();
}
