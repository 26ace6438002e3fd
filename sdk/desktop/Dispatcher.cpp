/*
 * Turns delays into due times on the runtime's clock and drains the due work once per frame.
 */
#include "sdk/desktop/Dispatcher.h"

#include <algorithm>

namespace sdkdesktop {

Dispatcher& Dispatcher::get() {
    static Dispatcher d;
    static bool added = (zen::Runtime::get().addSystem(&d), true);
    (void)added;
    return d;
}

void Dispatcher::after(double seconds, std::function<void()> work) {
    queue_.push_back({zen::Runtime::get().time + seconds, ++seq_, std::move(work)});
}

void Dispatcher::beforeUpdate() {
    if (queue_.empty()) return;
    // The small slack lets work due exactly now run despite floating-point rounding.
    double now = zen::Runtime::get().time + 1e-9;
    std::vector<Item> due;
    auto split =
        std::stable_partition(queue_.begin(), queue_.end(), [&](const Item& i) { return i.due > now; });
    due.assign(std::make_move_iterator(split), std::make_move_iterator(queue_.end()));
    // Due items leave queue_ before the first one runs, because work may call after(), which grows
    // queue_ and would invalidate iterators into it.
    queue_.erase(split, queue_.end());
    std::sort(due.begin(), due.end(),
              [](const Item& a, const Item& b) { return a.due != b.due ? a.due < b.due : a.seq < b.seq; });
    for (auto& i : due) i.work();
}

}  // namespace sdkdesktop
