/*
 * Collects raw finger and mouse events between frames and turns them into the state the game reads
 * during a frame. The feeding methods only queue; beginFrame() clears last frame's flags, lets an
 * interceptor take presses, applies the rest through applyFinger() and rebuilds touches_. Fingers
 * and mouse share one pointer state, which the mouse owns while its button is held. Events that
 * would hide an earlier one in the same frame stay queued for the next.
 */
#include "engine/input/Input.h"

#include <algorithm>

namespace zen {

namespace {
constexpr int kMouseFinger = -1;  // the finger a mouse stands in for
}

void Input::fingerDown(int id, Vec2 p) {
    pending_.push_back({false, id, Ev::Down, p});
}
void Input::fingerMove(int id, Vec2 p) {
    pending_.push_back({false, id, Ev::Move, p});
}
void Input::fingerUp(int id, Vec2 p) {
    pending_.push_back({false, id, Ev::Up, p});
}
// A cancel carries no position, so the finger keeps the last one it had.
void Input::fingerCancel(int id) {
    pending_.push_back({false, id, Ev::Cancel, {}});
}
void Input::pointerDown(Vec2 p) {
    // The id is a filler: the mouse flag keeps these events apart from finger 0, and beginFrame()
    // applies them under kMouseFinger.
    pending_.push_back({true, 0, Ev::Down, p});
}
void Input::pointerMove(Vec2 p) {
    pending_.push_back({true, 0, Ev::Move, p});
}
void Input::pointerUp(Vec2 p) {
    pending_.push_back({true, 0, Ev::Up, p});
}
void Input::backKey() {
    // A flag rather than a queue: several presses before one frame count as one.
    backPending_ = true;
}

// Drops queued events and current touches without reporting them as ended. The interceptor itself
// stays installed.
void Input::reset() {
    pending_.clear();
    intercepted_.clear();
    touches_.clear();
    fingers_.clear();
    backPending_ = backThisFrame_ = false;
    pointerHeld_ = pointerDownThisFrame_ = pointerUpThisFrame_ = false;
    mouseHeld_ = false;
    pointerPos_ = {};
}

void Input::applyFinger(int id, Ev ev, Vec2 pos, bool fromMouse) {
    auto it =
        std::find_if(fingers_.begin(), fingers_.end(), [&](const FingerState& f) { return f.id == id; });
    // The oldest finger in the list drives the pointer; later fingers only show up as touches.
    bool first = !fingers_.empty() && it == fingers_.begin();
    switch (ev) {
        case Ev::Down:
            if (it != fingers_.end()) return;  // already down
            // Worked out again because a new finger is not in the list yet: it is first when the
            // list is empty.
            first = fingers_.empty();
            fingers_.push_back({id, pos, false, false, false, true, fromMouse, pos});
            // Mouse events skip the pointer fields here and below, because beginFrame() has
            // already set them.
            if (first && !mouseHeld_ && !fromMouse) {
                pointerHeld_ = true;
                pointerDownThisFrame_ = true;
                pointerPos_ = pos;
            }
            break;
        case Ev::Move:
            // An ended finger stays in the list until the next beginFrame(), so it must be ignored
            // explicitly.
            if (it == fingers_.end() || it->ended) return;
            // A move to the same spot does not count, and the touch stays Stationary.
            if (!(it->pos == pos)) it->moved = true;
            it->pos = pos;
            if (first && !mouseHeld_ && !fromMouse) pointerPos_ = pos;
            break;
        case Ev::Up:
        case Ev::Cancel:
            if (it == fingers_.end() || it->ended) return;
            it->ended = true;
            it->canceled = ev == Ev::Cancel;
            if (ev == Ev::Up) it->pos = pos;
            // pointerHeld_ matters when the first finger lifts before the second: the second
            // becomes first a frame later, but its own lift must not raise another pointer-up.
            if (first && !mouseHeld_ && !fromMouse && pointerHeld_) {
                pointerHeld_ = false;
                pointerUpThisFrame_ = true;
                if (ev == Ev::Up) pointerPos_ = pos;
            }
            break;
    }
}

// Removes from the queue each press the interceptor claims. Its answer to the Down decides, and
// the rest of that press is withheld up to its Up or Cancel. Other events stay in order.
void Input::intercept() {
    std::vector<Raw> kept;
    for (const Raw& r : pending_) {
        auto key = std::make_pair(r.mouse, r.id);
        auto it = std::find(intercepted_.begin(), intercepted_.end(), key);
        PressPhase phase = r.ev == Ev::Down   ? PressPhase::Down
                           : r.ev == Ev::Move ? PressPhase::Move
                           : r.ev == Ev::Up   ? PressPhase::Up
                                              : PressPhase::Cancel;
        if (it != intercepted_.end()) {
            // The press stays withheld even if the interceptor has been removed meanwhile, so the
            // game never sees a lift without its Down. That is why beginFrame() also calls this
            // while intercepted_ is not empty.
            if (interceptor_) interceptor_(phase, r.pos);
            if (r.ev == Ev::Up || r.ev == Ev::Cancel) intercepted_.erase(it);
            continue;
        }
        if (r.ev == Ev::Down && interceptor_ && interceptor_(phase, r.pos)) {
            intercepted_.push_back(key);
            continue;
        }
        kept.push_back(r);
    }
    pending_ = std::move(kept);
}

void Input::beginFrame() {
    // Fingers that ended last frame are gone now; the rest start the frame unchanged.
    fingers_.erase(
        std::remove_if(fingers_.begin(), fingers_.end(), [](const FingerState& f) { return f.ended; }),
        fingers_.end());
    for (auto& f : fingers_) {
        f.moved = f.began = false;
        // Makes deltaPosition cover this frame's movement only.
        f.lastPos = f.pos;
    }
    pointerDownThisFrame_ = pointerUpThisFrame_ = false;
    backThisFrame_ = backPending_;
    backPending_ = false;

    if (interceptor_ || !intercepted_.empty()) intercept();

    // One begin or end per finger per frame: a later state change waits for the next frame, so a
    // quick tap is seen as Began then Ended rather than lost. A lift that comes with moves waits
    // too, so a swipe faster than a frame is still seen moving before it ends.
    std::vector<Raw> later;
    std::vector<int> changed, moved;
    bool mouseChanged = false, mouseMoved = false;
    // Down, Move and Up of one finger queued together take three frames: the Down applies and the
    // others wait, then the Move applies and the Up waits, then the Up applies.
    auto deferred = [&](const Raw& r) {
        bool liftAfterMove =
            r.ev == Ev::Up &&
            (r.mouse ? mouseMoved : std::find(moved.begin(), moved.end(), r.id) != moved.end());
        if (r.mouse) return mouseChanged || liftAfterMove;
        return liftAfterMove || std::find(changed.begin(), changed.end(), r.id) != changed.end();
    };
    for (const Raw& r : pending_) {
        // Once one event of a finger or the mouse waits, its later ones wait too. With Move, Up,
        // Down queued for a held finger, the Down would otherwise overtake the waiting Up and be
        // dropped as already down.
        if (deferred(r) || (!later.empty() && std::any_of(later.begin(), later.end(), [&](const Raw& l) {
                return l.mouse == r.mouse && l.id == r.id;
            }))) {
            later.push_back(r);
            continue;
        }
        if (r.ev != Ev::Move) {
            if (r.mouse)
                mouseChanged = true;
            else
                changed.push_back(r.id);
        } else if (r.mouse) {
            // Compared before pointerPos_ is overwritten below; afterwards the two would always be
            // equal and no lift would wait.
            mouseMoved = mouseMoved || !(r.pos == pointerPos_);
        } else if (auto f = std::find_if(fingers_.begin(), fingers_.end(),
                                         [&](const FingerState& s) { return s.id == r.id; });
                   f != fingers_.end() && !(f->pos == r.pos)) {
            moved.push_back(r.id);
        }
        if (r.mouse) {
            pointerPos_ = r.pos;
            if (r.ev == Ev::Down && !mouseHeld_) {
                mouseHeld_ = true;
                pointerHeld_ = true;
                pointerDownThisFrame_ = true;
            } else if (r.ev == Ev::Up && mouseHeld_) {
                mouseHeld_ = false;
                pointerHeld_ = false;
                pointerUpThisFrame_ = true;
            }
            // The mouse stands in for a finger only while no real finger touches.
            bool realFinger = std::any_of(fingers_.begin(), fingers_.end(),
                                          [](const FingerState& f) { return !f.fromMouse; });
            if (!realFinger || r.ev != Ev::Down) applyFinger(kMouseFinger, r.ev, r.pos, true);
        } else {
            applyFinger(r.id, r.ev, r.pos, false);
        }
    }
    pending_ = std::move(later);

    touches_.clear();
    for (auto& f : fingers_) {
        Touch t;
        t.fingerId = f.id;
        t.position = f.pos;
        t.deltaPosition = f.pos - f.lastPos;
        // The order matters: a canceled finger is also marked ended, and a finger that ended may
        // have moved as well, so the stronger state is tested first.
        t.phase = f.canceled ? TouchPhase::Canceled
                  : f.ended  ? TouchPhase::Ended
                  : f.began  ? TouchPhase::Began
                  : f.moved  ? TouchPhase::Moved
                             : TouchPhase::Stationary;
        touches_.push_back(t);
    }
}

}  // namespace zen
