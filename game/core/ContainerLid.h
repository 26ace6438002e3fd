// Scene data only: the pictures a container's lid can show (Collections). Other props read
// the list; the behaviour itself does nothing.
#pragma once
#include <memory>
#include <vector>

#include "engine/core/Assets.h"
#include "engine/scene/Component.h"

class ContainerLid : public zen::Behaviour {
    ZEN_COMPONENT(ContainerLid, zen::Behaviour)
  public:
    std::vector<std::shared_ptr<const zen::Sprite>> Collections;

    bool wantsUpdate() const override { return false; }
};
