// Work handed to the main thread from any thread (an SDK's worker thread, say): queued under a
// lock and run by the runtime at the start of the next frame, in the order posted. The only
// thread-safe entry into the game; what runs from here may touch scene objects and the log.
#pragma once
#include <cstddef>
#include <functional>

namespace zen {

class MainThread {
  public:
    static void post(std::function<void()> work);
    // Runs what has been posted so far (work posted while draining waits for the next drain).
    static void drain();
    static size_t pending();
    static void clear();  // drops queued work unrun (runtime reset)
};

}  // namespace zen
