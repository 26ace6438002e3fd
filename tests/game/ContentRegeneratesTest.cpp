// The content is what the generators in tools/ write: run on a copy of tools/ and content/ in a
// scratch folder (the work tree is never written), they give exactly the files the tree has. A
// content file edited by hand, or a generator changed without regenerating, fails here.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/support/TempDir.h"

namespace fs = std::filesystem;

namespace {

std::string bytesOf(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// A folder copied without Python's caches (a stale one could stand in for a changed module).
void copyTree(const fs::path& from, const fs::path& to) {
    fs::create_directories(to);
    for (auto it = fs::recursive_directory_iterator(from); it != fs::recursive_directory_iterator(); ++it) {
        if (it->path().filename() == "__pycache__") {
            it.disable_recursion_pending();
            continue;
        }
        const fs::path target = to / fs::relative(it->path(), from);
        if (it->is_directory())
            fs::create_directories(target);
        else if (it->is_regular_file())
            fs::copy_file(it->path(), target);
    }
}

}  // namespace

TEST(Content, RegeneratingGivesTheCommittedFiles) {
    ASSERT_EQ(std::system("command -v python3 >/dev/null 2>&1"), 0)
        << "python3 is needed to regenerate the content (scripts/setup.sh --test installs it)";
    zentest::TempDir tmp{"regenerate"};
    const fs::path source = ZEN_SOURCE_DIR;
    for (const char* folder : {"tools", "content"}) copyTree(source / folder, tmp / folder);

    const std::string log = (tmp / "regenerate.log").string();
    const std::string command = "PYTHONDONTWRITEBYTECODE=1 python3 '" +
                                (tmp / "tools" / "regenerate.py").string() + "' >'" + log + "' 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << "tools/regenerate.py failed:\n" << bytesOf(log);

    // Every file the copy holds now, written or copied, against the tree's own.
    int differ = 0;
    std::ostringstream which;
    for (const auto& e : fs::recursive_directory_iterator(tmp / "content")) {
        if (!e.is_regular_file()) continue;
        const fs::path rel = fs::relative(e.path(), tmp / "content");
        const fs::path mine = source / "content" / rel;
        const char* why = !fs::exists(mine)                    ? "written, but not in content/"
                          : bytesOf(mine) != bytesOf(e.path()) ? "differs from what the generators write"
                                                               : nullptr;
        if (why && ++differ <= 20) which << "  content/" << rel.string() << ": " << why << "\n";
    }
    EXPECT_EQ(differ, 0) << which.str()
                         << "regenerate with `python3 tools/regenerate.py` and commit the result";
}
