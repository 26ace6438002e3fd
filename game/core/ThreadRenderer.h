// Draws a cord through a chain of points: every frame each vertex of the line renderer on its
// object takes the world position of its point, first to last.
#pragma once
#include <vector>

#include "engine/render/LineRenderer.h"
#include "engine/scene/Component.h"

class ThreadRenderer : public zen::Behaviour {
    ZEN_COMPONENT(ThreadRenderer, zen::Behaviour)
  public:
    std::vector<zen::Ref<zen::Transform>> arrayOfThreadPoints;
    zen::Ref<zen::LineRenderer> myThreadRenderer;
    int length = 0;

    void start() override;
    void lateUpdate() override;
};
