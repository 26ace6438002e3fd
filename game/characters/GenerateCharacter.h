// One second after the scene starts, puts one character drawn at random from the first eight of
// `AllChar` at `placeCharWhereNeeded`: small, fixed, drawn at order 3.
//
// Scene data: One second after the scene starts, one of the first eight entries of `AllChar` (drawn
// from the seeded random source; a draw past the list's end places nobody) is moved to
// `placeCharWhereNeeded`: scale 0.2, at the spot's very position, drawn at order 3 on "Default", no
// longer draggable. The others are not touched, so keep the candidates out of sight (the Playroom
// parks them below the room) and draw the spot so that order 3 shows (the Playroom's dolls' house
// is at order 1 behind it and its window frame at 200 in front).
#pragma once
#include <vector>

#include "engine/scene/Component.h"
#include "engine/time/Coroutine.h"

class GenerateCharacter : public zen::Behaviour {
    ZEN_COMPONENT(GenerateCharacter, zen::Behaviour)
  public:
    std::vector<zen::Ref<zen::GameObject>> AllChar;
    zen::Ref<zen::GameObject> placeCharWhereNeeded;

    void start() override;

  private:
    zen::Task x();
};
