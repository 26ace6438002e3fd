/*
 * Turns each builder call into a change of one scheduler record. The handle is looked up first, so
 * calls on a finished or killed sequence do nothing. The scheduler's seq functions work out the
 * placement; only appendInterval edits the timeline fields itself.
 */
#include "engine/tween/Sequence.h"

#include "engine/tween/TweenScheduler.h"

namespace zen {

namespace {
TweenScheduler& sched() {
    return TweenScheduler::get();
}
}  // namespace

Sequence& Sequence::append(Tween t) {
    if (auto* r = sched().find(*this)) sched().seqAdd(*r, t, 0, 0);
    return *this;
}

Sequence& Sequence::join(Tween t) {
    if (auto* r = sched().find(*this)) sched().seqAdd(*r, t, 1, 0);
    return *this;
}

Sequence& Sequence::insert(float atSeconds, Tween t) {
    if (auto* r = sched().find(*this)) sched().seqAdd(*r, t, 2, atSeconds);
    return *this;
}

Sequence& Sequence::appendInterval(float seconds) {
    auto* r = sched().find(*this);
    // Written as !(seconds > 0) so that NaN is refused along with zero and negative lengths.
    if (!r || r->started || !(seconds > 0)) return *this;
    auto& x = sched().extra(*r);
    // After a 1.5 s append, an interval of 1 puts the last start at 1.5 and the end at 2.5: join
    // then lands at 1.5, append at 2.5.
    x.seqLastAt = x.seqEnd;
    x.seqEnd += seconds;
    r->duration = static_cast<float>(x.seqEnd);
    return *this;
}

Sequence& Sequence::prependInterval(float seconds) {
    if (auto* r = sched().find(*this)) sched().seqPrepend(*r, seconds);
    return *this;
}

Sequence& Sequence::appendCallback(std::function<void()> fn) {
    if (auto* r = sched().find(*this)) sched().seqAddCallback(*r, std::move(fn), -1);
    return *this;
}

Sequence& Sequence::insertCallback(float atSeconds, std::function<void()> fn) {
    // Negative times are raised to 0 because seqAddCallback takes a negative time to mean the end
    // of the timeline.
    if (auto* r = sched().find(*this))
        sched().seqAddCallback(*r, std::move(fn), atSeconds < 0 ? 0 : atSeconds);
    return *this;
}

float Sequence::timelineDuration() const {
    return duration();
}

}  // namespace zen
