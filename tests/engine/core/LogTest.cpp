// The log as a long run uses it: a bounded memory of recent lines, and a terminal that shows
// only what needs attention.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "engine/core/EventLog.h"
#include "engine/core/Log.h"
#include "engine/scene/Runtime.h"

using namespace zen;

namespace {

// What the log echoed to stderr while `f` ran.
template <class F>
std::string echoed(F f) {
    std::fflush(stderr);
    char name[] = "/tmp/zen-log-echo-XXXXXX";
    const int fd = ::mkstemp(name);
    const int saved = ::dup(2);
    ::dup2(fd, 2);
    f();
    std::fflush(stderr);
    ::dup2(saved, 2);
    ::close(saved);
    std::string text;
    char buf[512];
    ::lseek(fd, 0, SEEK_SET);
    for (ssize_t n; (n = ::read(fd, buf, sizeof buf)) > 0;) text.append(buf, static_cast<size_t>(n));
    ::close(fd);
    ::unlink(name);
    return text;
}

struct LogTest : ::testing::Test {
    void TearDown() override {
        Log::keepRecent(0);
        EventLog::keepRecent(0);
        Log::setEchoLevel(LogLevel::Info);
        Log::setEchoPrefix("");
        Log::setEcho(false);
        Log::clear();
        EventLog::clear();
    }
};

}  // namespace

TEST_F(LogTest, ALongRunKeepsOnlyTheRecentLinesAndEvents) {
    Log::setEcho(false);
    Log::keepRecent(100);
    EventLog::keepRecent(50);
    for (int i = 0; i < 10000; ++i) {
        Log::info("line " + std::to_string(i));
        EventLog::record("sound.play", {{"n", i}});
    }
    EXPECT_GE(Log::lines().size(), 100u);
    EXPECT_LE(Log::lines().size(), 200u);
    EXPECT_EQ(Log::lines().back().text, "line 9999");
    // The kept lines are the most recent ones, in order.
    const size_t n = Log::lines().size();
    EXPECT_EQ(Log::lines().front().text, "line " + std::to_string(10000 - n));
    EXPECT_GE(EventLog::events().size(), 50u);
    EXPECT_LE(EventLog::events().size(), 100u);
    EXPECT_EQ(EventLog::events().back().data["n"], 9999);

    Log::keepRecent(0);  // the harness and tests keep everything
    for (int i = 0; i < 1000; ++i) Log::info("more");
    EXPECT_EQ(Log::count("more"), 1000u);
}

TEST_F(LogTest, TheTerminalShowsWarningsAndErrorsUnlessVerbose) {
    Log::setEcho(true);
    Log::setEchoPrefix("zentavo play: ");
    Log::setEchoLevel(LogLevel::Warning);
    const std::string quiet = echoed([] {
        Log::info("Object is dragged inside an area");
        Log::warning("audio: no sound device");
        Log::error("scene load: broken");
    });
    EXPECT_EQ(quiet,
              "zentavo play: warning: audio: no sound device\nzentavo play: error: scene load: broken\n");
    EXPECT_TRUE(Log::contains("Object is dragged inside an area"));  // still in the log

    Log::setEchoLevel(LogLevel::Info);
    EXPECT_EQ(echoed([] { Log::info("first frame"); }), "zentavo play: first frame\n");
}
