// RenderSystem: turns the scene's render models into one frame's DrawList.
//
//   zen::DrawList list;                       // keep it: its buffers are reused frame to frame
//   zen::RenderSystem::get().build(list);     // after Runtime::step(), once per presented frame
//   backend.draw(list);
//
// Drawing order (back to front):
//   1. world renderers (Renderer subclasses) seen through Camera::main(), sorted as Renderer.h
//      documents; quads wholly outside the camera's viewport are dropped. Items before
//      DrawList::worldItemCount belong to this pass and are clipped to DrawList::viewport.
//   2. screen-space UI: canvases by sortingOrder (then creation order), each in hierarchy order.
//   3. immediate screen drawing: Gui passes and overlays queued this frame, higher depth first
//      (lower depth ends on top), then in the order queued.
#pragma once
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Assets.h"
#include "engine/render/DrawList.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Object.h"
#include "engine/scene/Runtime.h"

namespace zen {

class Camera;

class RenderSystem final : public System {
  public:
    static RenderSystem& get();

    void build(DrawList& out);

    // --- immediate screen drawing (rectangles in window pixels, origin top left) ---
    // Queued from game code: drawn by every build until the next Runtime step. Queued from a Gui
    // pass: drawn by that build only (the pass runs again on the next). A sprite or image
    // stretches over the rectangle; without one the rectangle is flat colour.
    void drawOverlay(Color color, int depth = 0);  // the whole window
    void drawOverlay(const Rect& rect, Color color, int depth = 0);
    void drawOverlay(const Rect& rect, const std::shared_ptr<const Sprite>& sprite, Color color,
                     int depth = 0);
    void drawOverlay(const Rect& rect, const std::shared_ptr<const Image>& image, Color color, int depth = 0);
    // A pass called on every build while `owner` is active and enabled; it queues drawings
    // with drawOverlay() (the immediate-mode screen drawing of behaviours such as a fader).
    void addGuiPass(Component* owner, std::function<void()> pass);
    // Runs the passes as a build would and drops what they queue: a headless run that draws only
    // its last frame still lets them see every frame, as a window's presents do.
    void runGuiPasses();
    void removeGuiPass(Component* owner);

    // The screen-space UI pass (the UI module installs it).
    void setScreenPass(std::function<void(DrawList&)> pass) { screenPass_ = std::move(pass); }

    // --- registry (Renderer does this itself) ---
    void add(Renderer* r);
    void remove(Renderer* r);
    const std::vector<Renderer*>& renderers() const { return renderers_; }

    // Asks the backend to make a build-list scene's pictures ready before it is loaded (a
    // loading screen names the scene it leads to). The latest request wins; the backend takes it.
    void prepareScene(int buildIndex) { preparedScene_ = buildIndex; }
    int takePreparedScene() { return std::exchange(preparedScene_, -1); }

    // The world-to-window mapping of the main camera for the current screen.
    static RenderView viewOf(const Camera& camera);

    void reset() override;

  private:
    RenderSystem();
    int preparedScene_ = -1;
    struct Overlay {
        Rect rect;
        Color color;
        std::shared_ptr<const Sprite> sprite;
        std::shared_ptr<const Image> image;
        int depth;
        long frame;
        uint64_t seq;
    };
    struct GuiPass {
        Ref<Component> owner;
        std::function<void()> pass;
    };
    struct SortKey {
        int layer;
        int order;
        float depth;
        uint64_t seq;
        Renderer* r;
    };
    void queue(Overlay o);
    void runPasses();

    std::vector<Renderer*> renderers_;
    std::vector<SortKey> keys_;
    TextureLookup textureLookup_;
    std::vector<Overlay> overlays_;
    std::vector<GuiPass> guiPasses_;
    std::function<void(DrawList&)> screenPass_;
    uint64_t overlaySeq_ = 0;
    bool registered_ = false;
    bool inPass_ = false;
};

}  // namespace zen
