// A tween made of tweens and callbacks placed on one timeline, for props that chain motions:
//
//   Sequence s = Tweens::sequence(transform());
//   s.append(Tweens::localMoveY(transform(), 2, 1.5f))
//    .appendCallback([this] { play("movedownward"); })
//    .append(Tweens::localMoveY(transform(), 0, 1.5f))
//    .join(Tweens::scale(transform(), 1.2f, 1.5f));
//   s.onComplete([this] { done(); });
//
// A tween put in a sequence leaves the scheduler's own list: the sequence plays it (its delay
// becomes part of its slot on the timeline; endless loops count as one loop). Each child reads
// its start value when the timeline first reaches it. Build the sequence in the frame it is
// created; it starts on the next frame like any tween. Its own ease (default Linear) shapes the
// whole timeline; loops Restart and Yoyo replay it (Incremental acts as Restart). Callbacks on
// the timeline run when the playhead passes them going forward. Killing a sequence kills its
// children.
#pragma once
#include <functional>

#include "engine/tween/Tween.h"

namespace zen {

class Sequence : public Tween {
  public:
    Sequence() = default;

    // At the end of the timeline.
    Sequence& append(Tween t);
    // At the start of the tween (or interval) added last.
    Sequence& join(Tween t);
    // At an absolute time of the timeline.
    Sequence& insert(float atSeconds, Tween t);
    Sequence& appendInterval(float seconds);
    // Shifts everything already placed later by `seconds`.
    Sequence& prependInterval(float seconds);
    Sequence& appendCallback(std::function<void()> fn);
    Sequence& insertCallback(float atSeconds, std::function<void()> fn);

    // Length of one loop of the timeline, seconds.
    float timelineDuration() const;

  private:
    friend class TweenScheduler;
    friend struct Tweens;
    Sequence(uint32_t slot, uint32_t gen) : Tween(slot, gen) {}
};

}  // namespace zen
