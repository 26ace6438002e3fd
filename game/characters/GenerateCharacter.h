// One second after the scene starts, puts one character drawn at random from the first eight of
// `AllChar` at `placeCharWhereNeeded`: small, fixed, drawn at order 3.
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
