// The drawing surfaces read the pointer themselves each frame (no UI test): one phase a frame,
// the first that matches of went down, went up, held.
#pragma once
#include "engine/input/Input.h"

enum class PointerPhase { None, Press, Release, Move };

inline PointerPhase pointerPhase(const zen::Input& in) {
    if (in.getMouseButtonDown(0)) return PointerPhase::Press;
    if (in.getMouseButtonUp(0)) return PointerPhase::Release;
    if (in.getMouseButton(0)) return PointerPhase::Move;
    return PointerPhase::None;
}

// Calls the behaviour's Press, Release or Move for this frame's phase.
template <class T>
void dispatchPointerPhase(T& self, const zen::Input& in) {
    switch (pointerPhase(in)) {
        case PointerPhase::Press:
            self.Press();
            break;
        case PointerPhase::Release:
            self.Release();
            break;
        case PointerPhase::Move:
            self.Move();
            break;
        case PointerPhase::None:
            break;
    }
}
