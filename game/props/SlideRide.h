// The rides of the three slides: a character dropped on a slide's point is taken over (it cannot
// be picked up), climbs and slides down (or hops on the spot), then is handed back to the player
// and sorted by its height. Each ride keeps only the point it was started for and reads the point's
// first child, the rider, at every step; a missing piece ends the step.
#pragma once
#include <string>

#include "engine/scene/Component.h"
#include "game/core/AreaListener.h"

namespace slides {

enum class Kind { UpThenDown, UpThenStairs, Hop };

// Starts one ride for the object placed on `point`.
void ride(zen::Transform* point, Kind kind);

}  // namespace slides

// Shared by Slide, Slide2 and Slide3: the subscription to the placement area on the same object.
class SlideBase : public zen::Behaviour {
    ZEN_COMPONENT(SlideBase, zen::Behaviour)
  public:
    void onEnable() override;
    void onDisable() override;
    bool wantsUpdate() const override { return false; }

    void OnSlide(zen::Transform* parent1);

  protected:
    virtual slides::Kind kind() const { return slides::Kind::UpThenDown; }

  private:
    AreaListener area_;
};
