/*
 * Passes file writes through a queue to a worker started on the first background write, and brings
 * their callbacks back to the main thread. One mutex guards the queue, the finished callbacks and
 * the count of unfinished jobs. While the background is off, a write runs in the caller and
 * touches none of these.
 */
#include "engine/platform/PendingWrites.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include "engine/core/MainThread.h"
#include "engine/platform/AtomicFile.h"

namespace zen::PendingWrites {

namespace {

struct Job {
    std::filesystem::path path;
    std::vector<uint8_t> bytes;
    unsigned mode;
    Done done;
};

struct Writer {
    std::mutex mutex;
    std::condition_variable wake, idle;
    std::deque<Job> queue;
    std::vector<std::function<void()>> finished;  // `done` calls for the main thread
    size_t busy = 0;                              // queued or being written
    bool on = false, quit = false;
    std::thread thread;

    ~Writer() {
        {
            std::lock_guard<std::mutex> lock(mutex);
            // Set under the mutex so the worker cannot miss the wake-up between testing its
            // condition and sleeping. The worker empties the queue before it returns, so the join
            // also waits for those writes.
            quit = true;
        }
        wake.notify_all();
        if (thread.joinable()) thread.join();
    }

    void run() {
        std::unique_lock<std::mutex> lock(mutex);
        for (;;) {
            wake.wait(lock, [&] { return quit || !queue.empty(); });
            if (queue.empty()) return;  // quitting with nothing left
            Job job = std::move(queue.front());
            queue.pop_front();
            // The disk work runs unlocked, so write() can queue more jobs meanwhile without
            // blocking on it.
            lock.unlock();
            std::string why;
            bool ok = writeFileAtomically(job.path, job.bytes, &why, job.mode);
            lock.lock();
            if (job.done) finished.push_back([done = std::move(job.done), ok, why] { done(ok, why); });
            // Lowered only once the callback is stored, so a waiter that sees 0 also finds the
            // result. An empty queue would not do as the test: the job leaves it before its write
            // begins.
            --busy;
            idle.notify_all();
            MainThread::post(runFinished);
        }
    }

    static void runFinished();
};

Writer& writer() {
    static Writer w;
    return w;
}

void Writer::runFinished() {
    std::vector<std::function<void()>> calls;
    {
        Writer& w = writer();
        std::lock_guard<std::mutex> lock(w.mutex);
        // Swapped out under the lock but called without it, because a callback may call write(),
        // which takes the same mutex.
        calls.swap(w.finished);
    }
    for (auto& c : calls) c();
}

}  // namespace

void write(std::filesystem::path path, std::vector<uint8_t> bytes, unsigned newFileMode, Done done) {
    Writer& w = writer();
    {
        std::lock_guard<std::mutex> lock(w.mutex);
        if (w.on) {
            if (!w.thread.joinable()) w.thread = std::thread([&w] { w.run(); });
            w.queue.push_back({std::move(path), std::move(bytes), newFileMode, std::move(done)});
            ++w.busy;
            w.wake.notify_one();
            return;
        }
    }
    std::string why;
    bool ok = writeFileAtomically(path, bytes, &why, newFileMode);
    if (done) done(ok, why);
}

void setBackground(bool on) {
    // Must come before the lock below, since waitForPending() takes the same mutex.
    if (!on) waitForPending();
    std::lock_guard<std::mutex> lock(writer().mutex);
    writer().on = on;
}

bool background() {
    std::lock_guard<std::mutex> lock(writer().mutex);
    return writer().on;
}

void waitForPending() {
    Writer& w = writer();
    {
        std::unique_lock<std::mutex> lock(w.mutex);
        w.idle.wait(lock, [&] { return w.busy == 0; });
    }
    Writer::runFinished();
}

size_t pending() {
    std::lock_guard<std::mutex> lock(writer().mutex);
    return writer().busy;
}

}  // namespace zen::PendingWrites
