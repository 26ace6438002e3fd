// The input state the game reads each frame: touches and the pointer (mouse button 0), plus the
// device's back key. A source (SDL events in a window, a script in headless runs) feeds raw
// events between frames; beginFrame() turns them into this frame's phases.
//
// As on phones, the first finger also drives the pointer, and a mouse without any finger on the
// screen is reported as the first touch too, so behaviours reading either see the same hand.
#pragma once
#include <functional>
#include <utility>
#include <vector>

#include "engine/core/Math.h"

namespace zen {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vec2 position;  // screen pixels, origin bottom left
    Vec2 deltaPosition;
    TouchPhase phase = TouchPhase::Began;
};

class Input {
  public:
    // --- reading (what behaviours use) ---
    int touchCount() const { return static_cast<int>(touches_.size()); }
    const Touch& getTouch(int index) const { return touches_.at(static_cast<size_t>(index)); }
    bool getMouseButtonDown(int button) const { return button == 0 && pointerDownThisFrame_; }
    bool getMouseButtonUp(int button) const { return button == 0 && pointerUpThisFrame_; }
    bool getMouseButton(int button) const { return button == 0 && pointerHeld_; }
    Vec3 mousePosition() const { return {pointerPos_.x, pointerPos_.y, 0}; }
    bool backKeyDown() const { return backThisFrame_; }

    // --- feeding (between frames; positions in screen pixels, origin bottom left) ---
    void fingerDown(int fingerId, Vec2 pos);
    void fingerMove(int fingerId, Vec2 pos);
    void fingerUp(int fingerId, Vec2 pos);
    void fingerCancel(int fingerId);
    void pointerDown(Vec2 pos);  // mouse button 0
    void pointerMove(Vec2 pos);
    void pointerUp(Vec2 pos);
    void backKey();

    // Something drawn over the whole game (a full-screen ad) may take presses for itself: the
    // interceptor sees every press as it is applied and returns true to keep it, and then also
    // sees that finger's (or the mouse's) moves and release, which the game never gets. Kept
    // across resets; null removes it.
    enum class PressPhase { Down, Move, Up, Cancel };
    using Interceptor = std::function<bool(PressPhase phase, Vec2 pos)>;
    void setInterceptor(Interceptor fn) { interceptor_ = std::move(fn); }

    // Applies the events fed since the last frame. Call once at the start of each frame.
    void beginFrame();
    void reset();

  private:
    enum class Ev { Down, Move, Up, Cancel };
    struct Raw {
        bool mouse;
        int id;
        Ev ev;
        Vec2 pos;
    };
    void applyFinger(int id, Ev ev, Vec2 pos, bool fromMouse);
    void intercept();

    std::vector<Raw> pending_;
    Interceptor interceptor_;
    std::vector<std::pair<bool, int>> intercepted_;  // (mouse, id) of presses the interceptor took
    std::vector<Touch> touches_;
    struct FingerState {
        int id;
        Vec2 pos;
        bool moved;
        bool ended;
        bool canceled;
        bool began;
        bool fromMouse;
        Vec2 lastPos;
    };
    std::vector<FingerState> fingers_;
    bool backPending_ = false, backThisFrame_ = false;
    bool pointerHeld_ = false, pointerDownThisFrame_ = false, pointerUpThisFrame_ = false;
    Vec2 pointerPos_;
    bool mouseHeld_ = false;  // the real mouse's button, when a mouse is the source
};

}  // namespace zen
