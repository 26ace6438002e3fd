// Turns SDL events into zen::Input feeds: mouse button 0 as the pointer, touch fingers as
// fingers (window pixels, origin bottom left), Escape and the Android back key as the back key.
// Kept apart from the window so it can be driven with synthetic events in tests.
#pragma once
#include <SDL.h>

#include <vector>

#include "engine/input/Input.h"

namespace zen {

class SdlInputTranslator {
  public:
    // Window size in screen points and in pixels (they differ on high-DPI displays).
    void setSize(int pointsW, int pointsH, int pixelsW, int pixelsH);

    // Feeds `input` from one event; returns true if the event was input.
    bool translate(const SDL_Event& event, Input& input);
    // Ends every finger and the mouse press (focus lost, app sent to the background).
    void cancelAll(Input& input);

    int activeFingers() const { return static_cast<int>(fingers_.size()); }

  private:
    Vec2 fromPoints(float x, float y) const;
    Vec2 fromNormalised(float x, float y) const;
    int fingerIndex(SDL_FingerID id, bool create);

    int pointsW_ = 1, pointsH_ = 1, pixelsW_ = 1, pixelsH_ = 1;
    struct Finger {
        SDL_FingerID sdl;
        int id;
        Vec2 pos;
    };
    std::vector<Finger> fingers_;
    bool mouseHeld_ = false;
    Vec2 mousePos_;
};

}  // namespace zen
