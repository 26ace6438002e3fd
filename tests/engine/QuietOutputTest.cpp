// scripts/quiet.sh, as `make test` runs ctest and the builds through it: a person reads progress,
// each failure with its output and the summary; the exit status is the tool's own. A stand-in
// `ctest` and `cmake` on PATH print what the real ones print.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/TempDir.h"

namespace {

// exitCode stays -1 when the pipe can't be opened or the shell doesn't exit normally, so it never
// equals a status these tests expect. text is stdout and stderr together, and lines is the same
// text split at newlines.
struct Said {
    int exitCode = -1;
    std::vector<std::string> lines;
    std::string text;
};

// Puts the test's own bin folder first on PATH, so the tools written by standIn hide the real ones
// while cat and the rest are still found. args goes into the shell command as it is, so callers
// quote the paths in it themselves.
Said quiet(const zentest::TempDir& dir, const std::string& args) {
    std::string cmd = "PATH='" + dir.str() + "/bin':\"$PATH\" bash '" + std::string(ZEN_SOURCE_DIR) +
                      "/scripts/quiet.sh' " + args + " 2>&1";
    Said s;
    FILE* p = ::popen(cmd.c_str(), "r");
    if (!p) return s;
    char buf[4096];
    while (size_t n = std::fread(buf, 1, sizeof buf, p)) s.text.append(buf, n);
    // Waits for the script to end. It comes after the read loop has seen end of file; closing
    // earlier could cut the script off in the middle of its output.
    const int status = ::pclose(p);
    s.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::istringstream in(s.text);
    for (std::string l; std::getline(in, l);) s.lines.push_back(l);
    return s;
}

// A stand-in tool: prints `output`, exits with `status`.
void standIn(const zentest::TempDir& dir, const std::string& name, const std::string& output, int status) {
    std::filesystem::create_directories(dir.path() / "bin");
    // The output goes to a data file that the tool prints with cat, so quotes and other shell
    // characters in it need no escaping. Each stream below is a temporary that closes at the end
    // of its statement, so both files are complete before the tool runs.
    const std::filesystem::path data = dir.path() / (name + ".out"), tool = dir.path() / "bin" / name;
    std::ofstream(data) << output;
    std::ofstream(tool) << "#!/bin/sh\ncat '" << data.string() << "'\nexit " << status << "\n";
    ::chmod(tool.c_str(), 0755);
}

// Builds a whole ctest transcript. failing is the 1-based number of the one test that fails, or 0
// for none.
std::string ctestRun(int tests, int failing) {
    std::string out = "Test project /somewhere/build\n";
    for (int i = 1; i <= tests; ++i) {
        const std::string name = "Suite.AVeryLongTestNameThatCtestPadsWithDots" + std::to_string(i);
        out += "        Start " + std::to_string(i) + ": " + name + "\n";
        // The 180 dots alone make each result line longer than the 120 characters the test allows,
        // so a line passed through unchanged is caught.
        out += std::to_string(i) + "/" + std::to_string(tests) + " Test #" + std::to_string(i) + ": " + name +
               " " + std::string(180, '.') +
               (i == failing ? "***Failed    0.02 sec\n../a.cpp:12: Failure\nExpected: 1 == 2\n"
                             : "   Passed    0.01 sec\n");
    }
    const int passed = tests - (failing ? 1 : 0);
    // Integer division rounds down: with one failure in 500, 499 * 100 / 500 gives 99, the figure
    // the test looks for.
    out += "\n" + std::to_string(passed * 100 / tests) + "% tests passed, " + std::to_string(tests - passed) +
           " tests failed out of " + std::to_string(tests) + "\n\nTotal Test time (real) =   1.00 sec\n";
    if (failing)
        out += "\nThe following tests FAILED:\n\t  " + std::to_string(failing) + " - Suite.X (Failed)\n";
    return out;
}

}  // namespace

TEST(QuietOutput, TestsShowProgressFailuresAndTheSummary) {
    // The failing case uses status 8 rather than 1, so a script that turned any failure into a
    // plain 1 would not pass.
    struct Case {
        int failing, status;
    } cases[] = {{0, 0}, {137, 8}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.failing ? "a failing test" : "all pass");
        zentest::TempDir dir("quiet");
        standIn(dir, "ctest", ctestRun(500, c.failing), c.status);
        const Said s = quiet(dir, "ctest '" + dir.str() + "' --output-on-failure");
        EXPECT_EQ(s.exitCode, c.status) << s.text;
        // The raw transcript has at least two lines per test, over 1000 for 500 tests, so this
        // limit holds only if most are dropped.
        EXPECT_LE(s.lines.size(), 25u) << s.text;
        for (const std::string& l : s.lines) EXPECT_LE(l.size(), 120u) << l;
        EXPECT_EQ(s.text.find("Start "), std::string::npos) << s.text;
        EXPECT_NE(s.text.find("make test: 250 of 500 tests done"), std::string::npos) << s.text;
        const std::string summary = c.failing ? "99% tests passed, 1 tests failed out of 500"
                                              : "100% tests passed, 0 tests failed out of 500";
        // The newlines on both sides require the summary to stand as a line of its own.
        EXPECT_NE(s.text.find("\n" + summary + "\n"), std::string::npos) << s.text;
        // Compares two truth values: the failure's own output must appear when a test failed and
        // must be absent when all passed.
        EXPECT_EQ(s.text.find("../a.cpp:12: Failure\nExpected: 1 == 2") != std::string::npos, c.failing != 0)
            << s.text;
        // What the screen leaves out is kept in this log, which must equal the tool's output byte
        // for byte.
        std::ifstream log(dir.path() / "make-test.log");
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(log), {}), ctestRun(500, c.failing));
    }
}

TEST(QuietOutput, BuildsShowProgressAndTheirErrors) {
    std::string compiles;
    // Three files share each percentage, so 300 files run from 0% to 99%, and file 150 is the
    // first at 50%.
    for (int i = 0; i < 300; ++i)
        compiles += "[" + std::to_string(i / 3) + "%] Building CXX object CMakeFiles/x.dir/f" +
                    std::to_string(i) + ".cpp.o\ngmake[2]: Entering directory '/somewhere/build'\n";
    // shows and hides are pieces of text that must and must not appear. Hiding "make:" in the case
    // with nothing to build means that no progress or result line is printed there at all.
    struct Case {
        const char* what;
        std::string output;
        int status;
        std::vector<std::string> shows, hides;
    } cases[] = {
        {"a build",
         compiles + "[100%] Linking CXX executable zentavo\n[100%] Built target zentavo\n",
         0,
         {"make: building zentavo: 0%", "make: building zentavo: 50%", "make: built zentavo"},
         {"Entering directory", "Building CXX"}},
        {"nothing to build", "[100%] Built target zentavo\n", 0, {}, {"make:"}},
        {"a failing build",
         "[ 10%] Building CXX object a.o\n/src/a.cpp:3:1: error: expected ';' before '}' token\n    3 | }\n"
         "gmake[2]: *** [a.o] Error 1\n",
         2,
         {"/src/a.cpp:3:1: error: expected ';' before '}' token", "make: building zentavo failed"},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        zentest::TempDir dir("quiet");
        standIn(dir, "cmake", c.output, c.status);
        const Said s = quiet(dir, "build '" + dir.str() + "' zentavo -j 4 --target zentavo");
        EXPECT_EQ(s.exitCode, c.status) << s.text;
        // The full build prints more than 600 raw lines, so progress has to be thinned out, not
        // just reworded.
        EXPECT_LE(s.lines.size(), 20u) << s.text;
        for (const std::string& w : c.shows)
            EXPECT_NE(s.text.find(w), std::string::npos) << w << "\n" << s.text;
        for (const std::string& w : c.hides)
            EXPECT_EQ(s.text.find(w), std::string::npos) << w << "\n" << s.text;
    }
}
