// Timed sequences as C++20 coroutines, owned by a component:
//
//   zen::Task ItemMover::x() {
//       co_await zen::wait(0.05f);   // game time
//       ...
//   }
//   startCoroutine(x());
//
// A task runs at once until its first co_await. It is resumed by the frame loop after the
// update step, and destroyed when its owner's object is deactivated or destroyed.
#pragma once
#include <exception>
#include <utility>

#include "engine/core/Portable.h"

namespace zen {

class Task {
  public:
    struct promise_type {
        double resumeAt = 0;  // game time
        int framesLeft = 0;   // > 0: wait this many frames instead
        bool finished = false;
        Task get_return_object() { return Task(coro::coroutine_handle<promise_type>::from_promise(*this)); }
        coro::suspend_never initial_suspend() noexcept { return {}; }
        coro::suspend_always final_suspend() noexcept {
            finished = true;
            return {};
        }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };
    using Handle = coro::coroutine_handle<promise_type>;

    Task() = default;
    explicit Task(Handle h) : h_(h) {}
    Task(Task&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Task& operator=(Task&& o) noexcept {
        if (this != &o) {
            if (h_) h_.destroy();
            h_ = std::exchange(o.h_, {});
        }
        return *this;
    }
    ~Task() {
        if (h_) h_.destroy();
    }
    bool done() const { return !h_ || h_.promise().finished; }
    Handle release() { return std::exchange(h_, {}); }

  private:
    Handle h_;
};

double currentGameTime();

// co_await wait(seconds): resume at the first frame whose game time has advanced by `seconds`.
struct WaitForSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Task::Handle h) const noexcept { h.promise().resumeAt = currentGameTime() + seconds; }
    void await_resume() const noexcept {}
};
inline WaitForSeconds wait(float seconds) {
    return {seconds};
}

// co_await nextFrame(): resume in the next frame's sequence step.
struct WaitFrames {
    int frames;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Task::Handle h) const noexcept {
        h.promise().framesLeft = frames;
        h.promise().resumeAt = 0;
    }
    void await_resume() const noexcept {}
};
inline WaitFrames nextFrame() {
    return {1};
}

}  // namespace zen
