// Files named on the command line that are not regular files: a FIFO nobody writes to would
// block an open for reading forever; each command refuses it at once with one line.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>

#include "tests/support/RunBinary.h"
#include "tests/support/TempDir.h"

namespace fs = std::filesystem;

TEST(InputFiles, AFifoIsRefusedWithoutWaitingForAWriter) {
    zentest::TempDir dir("inputfiles");
    const std::string fifo = (dir / "fifo.json").string();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string out = (dir / "o.dat").string();
    const std::string commands[] = {
        "script '" + fifo + "'",
        "save build '" + fifo + "' '" + out + "'",
        "save dump '" + fifo + "'",
    };
    for (const std::string& c : commands) {
        SCOPED_TRACE(c);
        // `timeout` turns a hang into exit code 124 instead of a stuck suite.
        auto r = zentest::run(c, "SDL_VIDEODRIVER=dummy timeout 30");
        EXPECT_EQ(r.exitCode, 1) << r.err;
        EXPECT_NE(r.err.find(fifo + ": cannot read file: not a regular file"), std::string::npos) << r.err;
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
        EXPECT_FALSE(fs::exists(out));
    }
}
