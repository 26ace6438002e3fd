/*
 * Collects callables in one mutex-guarded list and runs them in batches. post appends, while drain
 * swaps the list into a local batch and calls it after releasing the lock.
 */
#include "engine/core/MainThread.h"

#include <mutex>
#include <vector>

namespace zen {

namespace {
std::mutex& lock() {
    static std::mutex m;
    return m;
}
std::vector<std::function<void()>>& queue() {
    static std::vector<std::function<void()>> q;
    return q;
}
}  // namespace

void MainThread::post(std::function<void()> work) {
    if (!work) return;
    std::lock_guard g(lock());
    queue().push_back(std::move(work));
}

void MainThread::drain() {
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard g(lock());
        if (queue().empty()) return;
        batch.swap(queue());
    }
    // The lock is free here, so a callable may itself call post without deadlocking.
    for (auto& w : batch) w();
}

size_t MainThread::pending() {
    std::lock_guard g(lock());
    return queue().size();
}

void MainThread::clear() {
    // Declared before the guard, so the dropped callables are destroyed after the lock is released
    // and their destructors may post.
    std::vector<std::function<void()>> dropped;
    std::lock_guard g(lock());
    dropped.swap(queue());
}

}  // namespace zen
