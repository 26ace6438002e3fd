// Work handed to the main thread from other threads runs at the start of the next frame, in the
// order posted, and a reset drops what has not run.
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "engine/core/MainThread.h"
#include "engine/scene/Runtime.h"

namespace {

TEST(MainThreadTest, WorkPostedFromOtherThreadsRunsOnTheMainThreadAtTheNextFrame) {
    zen::Runtime& rt = zen::Runtime::get();
    rt.reset();
    std::vector<int> ran;
    std::thread::id main = std::this_thread::get_id();
    bool onMain = true;
    std::vector<std::thread> workers;
    for (int i = 0; i < 4; ++i)
        workers.emplace_back([&, i] {
            zen::MainThread::post([&, i] {
                ran.push_back(i);
                onMain = onMain && std::this_thread::get_id() == main;
            });
        });
    for (auto& w : workers) w.join();
    EXPECT_TRUE(ran.empty()) << "nothing runs before the frame";
    rt.step();
    EXPECT_EQ(ran.size(), 4u);
    EXPECT_TRUE(onMain);

    zen::MainThread::post([&] { ran.push_back(99); });
    rt.reset();
    rt.step();
    EXPECT_EQ(ran.size(), 4u) << "a reset drops work of the old run";
}

}  // namespace
