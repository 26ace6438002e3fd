// Every reader of JSON content files goes through engine/core/JsonRead.h: a hostile file (nested
// far too deep, a FIFO, a folder) gives one reason with its place, and never a crash or a hang.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <functional>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/platform/Platform.h"
#include "engine/scene/Project.h"
#include "engine/scene/SceneFile.h"
#include "engine/scene/Template.h"
#include "tests/support/TempDir.h"

using namespace zen;
namespace fs = std::filesystem;

namespace {

// A well-formed picture, so that the settings file beside it is the only bad input in the picture
// case.
const char kSvg[] = R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10"/>)";

// One reader under test. The test first puts a bad file at `file`, then calls `read`.
struct Reader {
    std::string name;
    std::string file;                   // where the hostile text goes, under the content folder
    std::function<std::string()> read;  // the reader's error ("" when it succeeded)
};

// The lambdas capture by value because they run after this function has returned. Only the project
// reader needs `root`; the others take paths relative to the content root.
std::vector<Reader> readers(const std::string& root) {
    // The scene loader reports a list of problems. Joining them gives one string to search: "a"
    // and "b" become "a\nb\n", and an empty list becomes "", which counts as success.
    auto joined = [](const std::vector<std::string>& lines) {
        std::string s;
        for (auto& l : lines) s += l + "\n";
        return s;
    };
    return {
        {"scene file", "scenes/s.json",
         [=] { return joined(SceneFile::load("scenes/s.json", false).problems); }},
        {"template", "templates/t.json",
         [=] {
             std::string e;
             return Template::load("templates/t.json", e) ? "" : e;
         }},
        {"project file", "project.json",
         [=] {
             std::string e;
             return Project::load(root, e) ? "" : e;
         }},
        {"animation clip", "anim/a.anim.json",
         [=] {
             std::string e;
             return AnimationClip::load("anim/a.anim.json", e) ? "" : e;
         }},
        {"animator controller", "anim/c.controller.json",
         [=] {
             std::string e;
             return AnimatorController::load("anim/c.controller.json", e) ? "" : e;
         }},
        {"picture settings", "pictures/p.svg.json",
         [=] {
             // Loads the picture itself; the bad text sits in p.svg.json next to it.
             std::string e;
             return Sprite::load("pictures/p.svg", e) ? "" : e;
         }},
    };
}

}  // namespace

TEST(JsonReaders, HostileFilesGiveOneReasonInEveryReader) {
    zentest::TempDir dir("jsonreaders");
    // The content root is shared by the whole process, so it is kept here and put back at the end.
    const std::string savedRoot = Assets::contentRoot();
    Log::setEcho(false);
    Assets::setContentRoot(dir.str());
    // Written once, outside the loops, which remove only each reader's own file.
    dir.write("pictures/p.svg", kSvg);
    struct Hostile {
        std::string name;
        std::function<void(const fs::path&)> make;
        std::string says;
    } hostile[] = {
        {"deep",
         [](const fs::path& p) { std::ofstream(p) << std::string(100000, '[') << std::string(100000, ']'); },
         "line 1, column 1025: "},
        {"fifo", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }, "not a regular file"},
        {"folder", [](const fs::path& p) { fs::create_directories(p); }, "not a regular file"},
    };
    for (const Reader& r : readers(dir.str())) {
        for (const Hostile& h : hostile) {
            SCOPED_TRACE(r.name + ", " + h.name);
            // The previous round may have left a file, a FIFO or a folder at this path; remove_all
            // handles each, and a missing path too.
            fs::remove_all(dir / r.file);
            fs::create_directories((dir / r.file).parent_path());
            h.make(dir / r.file);
            // Every round reuses the same path, so content cached earlier must not answer for the
            // new file.
            Assets::clearCache();
            const std::string error = r.read();
            // An empty error, meaning the reader accepted the file, fails here as well.
            EXPECT_NE(error.find(h.says), std::string::npos) << error;
            // The JSON library's own exception text must not leak into the message.
            EXPECT_EQ(error.find("json.exception"), std::string::npos) << error;
        }
        // Otherwise a bad file such as project.json would still be there while the next readers
        // run.
        fs::remove_all(dir / r.file);
    }
    Assets::setContentRoot(savedRoot);
}

TEST(JsonReaders, DataDirectoryFilesAreReadWithinTheSameBounds) {
    zentest::TempDir dir("jsonreaders");
    Log::setEcho(false);
    Platform::setPersistentDataPath(dir.str());
    dir.write("prefs.json", std::string(100000, '[') + std::string(100000, ']'));
    // Forgets values already in memory, so the hasKey() call below has to read the new file.
    KeyValueStore::unload();
    Log::clear();
    EXPECT_FALSE(KeyValueStore::hasKey("level"));
    EXPECT_TRUE(
        Log::contains("prefs.json is not a JSON object of values (line 1, column 1025: nested deeper than "
                      "1024 levels); starting empty (the file is kept)"));
    // ASSERT, because the read below proves nothing if the FIFO was not created.
    ASSERT_EQ(::mkfifo((dir / "sdk.dat").c_str(), 0600), 0);
    Log::clear();
    EXPECT_FALSE(Platform::readFile("sdk.dat"));  // and no hang
    EXPECT_TRUE(Log::contains("sdk.dat: cannot read file: not a regular file"));
    // Drops the store's state before the path changes, so later tests don't inherit it.
    KeyValueStore::unload();
    Platform::setPersistentDataPath("");
}
