/*
 * Turns SDL mouse, touch and key events into calls on Input, with positions in pixels and y
 * pointing up. Mouse positions are scaled by fromPoints and touch positions by fromNormalised,
 * both using the sizes from the last setSize. The finger list and the held flag carry state
 * between events, so a release is forwarded only if its press was. cancelAll ends whatever is
 * still down and clears that state.
 */
#include "engine/backend/SdlInputTranslator.h"

#include <algorithm>

namespace zen {

// Sizes below 1 become 1, so fromPoints never divides by zero when a window reports no area.
void SdlInputTranslator::setSize(int pointsW, int pointsH, int pixelsW, int pixelsH) {
    pointsW_ = std::max(1, pointsW);
    pointsH_ = std::max(1, pointsH);
    pixelsW_ = std::max(1, pixelsW);
    pixelsH_ = std::max(1, pixelsH);
}

// With 800x600 points on 1600x1200 pixels, (100, 50) becomes (200, 1100).
Vec2 SdlInputTranslator::fromPoints(float x, float y) const {
    float sx = static_cast<float>(pixelsW_) / static_cast<float>(pointsW_);
    float sy = static_cast<float>(pixelsH_) / static_cast<float>(pointsH_);
    return {x * sx, static_cast<float>(pixelsH_) - y * sy};
}

Vec2 SdlInputTranslator::fromNormalised(float x, float y) const {
    return {x * static_cast<float>(pixelsW_), (1.0f - y) * static_cast<float>(pixelsH_)};
}

int SdlInputTranslator::fingerIndex(SDL_FingerID id, bool create) {
    for (size_t i = 0; i < fingers_.size(); ++i)
        if (fingers_[i].sdl == id) return static_cast<int>(i);
    if (!create) return -1;
    // Small ids, reused once free, as phones number fingers.
    int small = 0;
    // With ids 0 and 2 down, the next finger gets 1.
    while (std::any_of(fingers_.begin(), fingers_.end(), [&](const Finger& f) { return f.id == small; }))
        ++small;
    fingers_.push_back({id, small, {}});
    return static_cast<int>(fingers_.size() - 1);
}

bool SdlInputTranslator::translate(const SDL_Event& e, Input& input) {
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            // Mouse events that SDL makes from touches are dropped, as the finger events already
            // report them.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return false;
            Vec2 p = fromPoints(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
            mousePos_ = p;
            if (e.type == SDL_MOUSEBUTTONDOWN) {
                if (mouseHeld_) return false;
                mouseHeld_ = true;
                input.pointerDown(p);
            } else {
                // After cancelAll has ended the press, the real release arrives here and must not
                // end it twice.
                if (!mouseHeld_) return false;
                mouseHeld_ = false;
                input.pointerUp(p);
            }
            return true;
        }
        case SDL_MOUSEMOTION: {
            if (e.motion.which == SDL_TOUCH_MOUSEID) return false;
            Vec2 p = fromPoints(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
            mousePos_ = p;
            input.pointerMove(p);
            return true;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            Vec2 p = fromNormalised(e.tfinger.x, e.tfinger.y);
            // Only a touch down may add an entry.
            int i = fingerIndex(e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
            if (i < 0) return false;  // motion or lift of a finger we never saw go down
            Finger& f = fingers_[static_cast<size_t>(i)];
            f.pos = p;
            if (e.type == SDL_FINGERDOWN) {
                input.fingerDown(f.id, p);
            } else if (e.type == SDL_FINGERMOTION) {
                input.fingerMove(f.id, p);
            } else {
                // The erase comes last because it invalidates f.
                input.fingerUp(f.id, p);
                fingers_.erase(fingers_.begin() + i);
            }
            return true;
        }
        case SDL_KEYDOWN:
            if (e.key.repeat) return false;
            if (e.key.keysym.scancode == SDL_SCANCODE_ESCAPE ||
                e.key.keysym.scancode == SDL_SCANCODE_AC_BACK) {
                input.backKey();
                return true;
            }
            return false;
        default:
            return false;
    }
}

void SdlInputTranslator::cancelAll(Input& input) {
    for (const Finger& f : fingers_) input.fingerCancel(f.id);
    fingers_.clear();
    if (mouseHeld_) {
        mouseHeld_ = false;
        // The release goes to the last known mouse position, since no event supplies one here.
        input.pointerUp(mousePos_);
    }
}

}  // namespace zen
