// The background writer: writes in the order queued, `done` on the calling (main) thread, a wait
// that returns only when everything is on disk, and writing at once while it is off.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <thread>

#include "engine/core/MainThread.h"
#include "engine/platform/PendingWrites.h"
#include "tests/support/TempDir.h"

namespace fs = std::filesystem;
using namespace zen;

namespace {
std::string slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}
std::vector<uint8_t> bytes(const std::string& s) {
    return {s.begin(), s.end()};
}
}  // namespace

TEST(PendingWrites, QueuedWritesRunInOrderAndReportOnTheMainThread) {
    zentest::TempDir dir{"writes"};
    PendingWrites::setBackground(true);
    const auto main = std::this_thread::get_id();
    std::vector<std::string> order;
    bool offThread = false;
    for (int i = 0; i < 30; ++i) {
        std::string text(size_t(1000 + i), char('a' + i % 26));
        PendingWrites::write(dir.path() / "save.dat", bytes(text), 0600, [&, i](bool ok, const std::string&) {
            offThread |= std::this_thread::get_id() != main;
            order.push_back(std::to_string(i) + (ok ? "" : "!"));
        });
    }
    std::string why;
    PendingWrites::write(dir.path() / "missing" / "x.dat", bytes("x"), 0600,
                         [&](bool ok, const std::string& w) { why = ok ? "written?" : w; });
    PendingWrites::waitForPending();
    EXPECT_EQ(PendingWrites::pending(), 0u);
    ASSERT_EQ(order.size(), 30u);
    for (int i = 0; i < 30; ++i) EXPECT_EQ(order[size_t(i)], std::to_string(i));
    EXPECT_FALSE(offThread);
    EXPECT_FALSE(why.empty());
    EXPECT_EQ(slurp(dir.path() / "save.dat"), std::string(1029, char('a' + 29 % 26)));
    EXPECT_EQ(fs::status(dir.path() / "save.dat").permissions() & fs::perms::all, fs::perms(0600));

    // Off again: the write is done, and reported, before the call returns.
    PendingWrites::setBackground(false);
    bool done = false;
    PendingWrites::write(dir.path() / "now.dat", bytes("now"), 0600,
                         [&](bool ok, const std::string&) { done = ok; });
    EXPECT_TRUE(done);
    EXPECT_EQ(slurp(dir.path() / "now.dat"), "now");
    MainThread::drain();  // the posts of the queued writes find nothing left to report
    EXPECT_EQ(order.size(), 30u);
}
