// A place's frame as the game runs it: the step, then the frame's draw list built and drawn on
// the software renderer at 1920x1080 (offscreen), so that the step meets the caches and memory
// the drawing leaves behind. Logic benchmarks use it for their `...Drawn` variants beside the
// step-only ones.
#pragma once
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>

#include "engine/backend/OffscreenRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/Runtime.h"

namespace benchproject {

class DrawnFrames {
  public:
    // False without a renderer (the benchmark then skips).
    bool open() {
        target_ = zen::OffscreenRenderer::create(1920, 1080, ZEN_SOURCE_DIR "/content");
        return target_ != nullptr;
    }
    // One frame: a step alone, or a step followed by the frame's drawing when the target is open.
    void frame(zen::Runtime& rt) {
        auto t0 = Clock::now();
        rt.step();
        auto t1 = Clock::now();
        step_ += std::chrono::duration<double>(t1 - t0).count();
        ++frames_;
        if (!target_) return;
        zen::RenderSystem::get().build(list_);
        target_->render(list_);
        draw_ += std::chrono::duration<double>(Clock::now() - t1).count();
    }
    // Forgets the frames so far (after a warm-up).
    void restart() {
        step_ = draw_ = 0;
        frames_ = 0;
    }
    // step_us: the step's share of each frame; draw_ms: the build and draw (drawn frames only).
    void report(benchmark::State& state) const {
        double n = frames_ ? static_cast<double>(frames_) : 1.0;
        state.counters["step_us"] = step_ / n * 1e6;
        if (target_) state.counters["draw_ms"] = draw_ / n * 1e3;
    }

  private:
    using Clock = std::chrono::steady_clock;
    std::unique_ptr<zen::OffscreenRenderer> target_;
    zen::DrawList list_;
    double step_ = 0, draw_ = 0;
    long frames_ = 0;
};

}  // namespace benchproject
