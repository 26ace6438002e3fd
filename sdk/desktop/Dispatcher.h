// Delivers the stand-in SDKs' answers on the main thread: work scheduled for a game time runs in
// the first frame that reaches it (before behaviours update), in the order scheduled. Work
// scheduled while the queue drains waits for the next frame, so nothing answers inside the call
// that asked.
#pragma once
#include <functional>
#include <vector>

#include "engine/scene/Runtime.h"

namespace sdkdesktop {

class Dispatcher final : public zen::System {
  public:
    static Dispatcher& get();
    void after(double seconds, std::function<void()> work);
    size_t pending() const { return queue_.size(); }

    void beforeUpdate() override;
    void reset() override { queue_.clear(); }

  private:
    struct Item {
        double due;
        uint64_t seq;
        std::function<void()> work;
    };
    std::vector<Item> queue_;
    uint64_t seq_ = 0;
};

}  // namespace sdkdesktop
