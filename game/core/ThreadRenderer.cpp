/*
 * Copies the world positions of a list of points into a line renderer in the late step. The vertex
 * count is set once in start, and lateUpdate relies on it.
 */
#include "game/core/ThreadRenderer.h"

#include "engine/scene/FieldCodecs.h"
#include "engine/scene/GameObject.h"

using namespace zen;

ZEN_DEFINE_CLASS(ThreadRenderer) {
    b.field("arrayOfThreadPoints", &ThreadRenderer::arrayOfThreadPoints);
    b.state("myThreadRenderer", &ThreadRenderer::myThreadRenderer);
    b.state("length", &ThreadRenderer::length);
}

void ThreadRenderer::start() {
    myThreadRenderer = gameObject().getComponent<LineRenderer>();
    length = static_cast<int>(arrayOfThreadPoints.size());
    if (LineRenderer* line = myThreadRenderer.get()) line->setPositionCount(length);
}

// After the frame's tweens and the tethered object's own late step, which moves the last point.
void ThreadRenderer::lateUpdate() {
    LineRenderer* line = myThreadRenderer.get();
    if (!line) return;
    // Bounded by both counts, as the list may have shrunk since start: with length 5 and 3 points
    // left, only vertices 0 to 2 are written. An empty reference leaves its vertex unchanged.
    for (int i = 0; i < length && i < static_cast<int>(arrayOfThreadPoints.size()); ++i)
        if (Transform* p = arrayOfThreadPoints[static_cast<size_t>(i)].get())
            line->setPosition(i, p->position());
}
