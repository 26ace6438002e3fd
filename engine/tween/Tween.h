// A handle to one running tween (or sequence) of the engine's tween scheduler. Handles are
// index + generation, like Ref: a handle to a finished or killed tween reads as inactive and every
// call on it does nothing, so game code may keep handles around without checking them.
//
// Options are set right after creation, by chaining; a tween starts on the first frame after the
// one it was created in (game time: a 0.25 s tween created at time T ends in the first frame
// whose time reaches T + 0.25, i.e. in the 15th frame at 60 fps). Its start value is read from
// the target when it actually starts, after its delay.
//
//   Tweens::move(transform(), {2, 1, 0}, 0.5f).ease(Ease::Linear).delay(0.1f)
//       .onComplete([this] { arrived(); });
//
// Defaults: ease OutQuad (see Ease.h), no delay, one loop, absolute end value, duration in
// seconds of game time scaled by Tweens::timeScale.
//
// Callback order in a tween's life: onStart (once, when it starts after its delay), onUpdate
// (every frame, after the value is applied), onStepComplete (end of every loop), onComplete (once,
// after the final value is applied), onKill (when it ends for any reason, after onComplete). A
// tween whose target object is destroyed ends silently: no callback runs. Killing, pausing or
// creating tweens from inside any callback is safe.
#pragma once
#include <cstdint>
#include <functional>

#include "engine/tween/Ease.h"

namespace zen {

class Object;

enum class LoopType : unsigned char {
    Restart,      // every loop starts again from the start value
    Yoyo,         // every other loop plays backwards
    Incremental,  // every loop continues from where the previous one ended
};

enum class RotateMode : unsigned char {
    Shortest,       // spherical interpolation the shortest way (350 to 10 degrees turns +20)
    FastBeyond360,  // interpolate Euler angles as given: (0, 0, 720) spins twice
};

class Tween {
  public:
    Tween() = default;

    // --- options (chainable; most only take effect before the tween starts) ---
    Tween& ease(Ease e, float overshootOrAmplitude = 0, float period = 0);
    Tween& ease(std::function<float(float)> fn);  // custom: t in [0, 1] -> eased progress
    Tween& ease(const EaseCurve& curve);
    Tween& delay(float seconds);
    // count: number of plays (1 = once); -1 = forever.
    Tween& loops(int count, LoopType type = LoopType::Restart);
    // The end value is an offset from the start value.
    Tween& relative(bool on = true);
    // The duration given is a speed in units (or degrees) per second.
    Tween& speedBased(bool on = true);
    // Ignore Tweens::timeScale (UI animations during a slowed game).
    Tween& independentUpdate(bool on = true);
    Tween& timeScale(float scale);
    // Round the components of position and vector values to whole numbers.
    Tween& snapping(bool on = true);
    // Also end silently when `owner` is destroyed (the behaviour whose callbacks the tween runs,
    // when it animates another object).
    Tween& link(Object* owner);
    Tween& onStart(std::function<void()> fn);
    Tween& onUpdate(std::function<void()> fn);
    Tween& onStepComplete(std::function<void()> fn);
    Tween& onComplete(std::function<void()> fn);
    Tween& onKill(std::function<void()> fn);

    // --- control ---
    void pause();
    void play();
    void togglePause();
    // Ends the tween; with complete = true it first jumps to its end value and runs onComplete.
    void kill(bool complete = false);
    // Jumps to the end value (of the current loop for endless loops), runs onComplete, ends.
    void complete();

    // --- state ---
    bool isActive() const;   // not finished or killed
    bool isPlaying() const;  // active and not paused
    bool isStarted() const;  // its delay is over and its start value was read
    float duration() const;  // one loop, seconds (0 when inactive)
    float elapsed() const;   // seconds played after the delay, all loops (0 when inactive)
    int completedLoops() const;
    Object* target() const;  // null when inactive or when the target is gone

    uint32_t id() const { return slot_; }
    bool operator==(const Tween& o) const { return slot_ == o.slot_ && gen_ == o.gen_; }
    explicit operator bool() const { return isActive(); }

  protected:
    friend class TweenScheduler;
    friend struct Tweens;
    Tween(uint32_t slot, uint32_t gen) : slot_(slot), gen_(gen) {}
    uint32_t slot_ = 0, gen_ = 0;
};

}  // namespace zen
