/*
 * Builds one frame's DrawList from registered renderers, an installed screen pass and queued
 * overlays. Renderers sit in a flat vector, and each one stores its own slot, so adding and
 * removing need no search. A build empties the list, draws the sorted renderers through the main
 * camera, calls the screen pass, then runs the Gui passes and turns overlays into quads. Overlays
 * share one queue: those from game code carry a frame number, those from a pass carry -1, and that
 * mark decides when each is dropped.
 */
#include "engine/render/RenderSystem.h"

#include <algorithm>

#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"

namespace zen {

RenderSystem::RenderSystem() = default;

RenderSystem& RenderSystem::get() {
    static RenderSystem* s = [] {
        auto* r = new RenderSystem();  // lives for the process, like the runtime
        Runtime::get().addSystem(r);
        r->registered_ = true;
        return r;
    }();
    return *s;
}

void RenderSystem::add(Renderer* r) {
    // An index of zero or more means the renderer is already listed, so adding it twice has no
    // effect.
    if (r->registryIndex_ >= 0) return;
    r->registryIndex_ = static_cast<int>(renderers_.size());
    renderers_.push_back(r);
}

void RenderSystem::remove(Renderer* r) {
    int i = r->registryIndex_;
    // The slot must point back at this renderer before anything is moved; one that was never
    // added, or was already removed, has index -1 and returns here.
    if (i < 0 || i >= static_cast<int>(renderers_.size()) || renderers_[static_cast<size_t>(i)] != r) return;
    // Order does not matter here: every build sorts.
    Renderer* last = renderers_.back();
    // The last entry fills the gap, which keeps removal constant time: taking B out of [A, B, C]
    // leaves [A, C], with C's index now 1. If r is itself the last entry, the index written below
    // is r's own, so the reset to -1 has to come after it.
    renderers_[static_cast<size_t>(i)] = last;
    last->registryIndex_ = i;
    renderers_.pop_back();
    r->registryIndex_ = -1;
}

RenderView RenderSystem::viewOf(const Camera& camera) {
    RenderView v;
    v.camera = &camera;
    Rect r = camera.pixelRect();  // origin bottom left
    float h = static_cast<float>(Screen::height());
    // Flips y from bottom-left to top-left origin: in a window 600 high, a rect with y 100 and
    // height 200 gets its top at 600 - 300 = 300.
    v.viewport = {r.x, h - (r.y + r.h), r.w, r.h};
    Vec3 c = camera.transform().position();
    v.center = {c.x, c.y};
    // orthographicSize is half the visible height in world units, so size 5 over 600 pixels gives
    // 60 pixels per unit. A size of zero or less yields 0 and avoids the division.
    v.pixelsPerUnit = camera.orthographicSize > 0 ? r.h / (2 * camera.orthographicSize) : 0;
    return v;
}

void RenderSystem::build(DrawList& out) {
    out.clear();
    out.width = Screen::width();
    out.height = Screen::height();
    out.viewport = {0, 0, static_cast<float>(out.width), static_cast<float>(out.height)};
    // Opaque black and the full-window viewport stay in force when there is no usable main camera.
    out.clearColor = {0, 0, 0, 1};

    if (Camera* cam = Camera::main(); cam && cam->orthographicSize > 0) {
        RenderView view = viewOf(*cam);
        // The stored slots index into out.textures, which has just been emptied, so entries kept
        // from the previous build would point at the wrong pictures.
        textureLookup_.clear();
        view.textures = &textureLookup_;
        out.viewport = view.viewport;
        out.clearColor = cam->backgroundColor;

        keys_.clear();
        keys_.reserve(renderers_.size());
        // Sort values are read once per renderer here, so the layer name lookup and the virtual
        // sortDepth() do not run again in each comparison.
        for (Renderer* r : renderers_)
            keys_.push_back({r->sortingLayerIndex(), r->sortingOrder, r->sortDepth(), r->sequence_, r});
        std::sort(keys_.begin(), keys_.end(), [](const SortKey& a, const SortKey& b) {
            if (a.layer != b.layer) return a.layer < b.layer;
            if (a.order != b.order) return a.order < b.order;
            // The comparison is reversed for depth: z 10 sorts before z 2, so the nearer one is
            // drawn later and covers it.
            if (a.depth != b.depth) return a.depth > b.depth;
            return a.seq < b.seq;
        });
        for (const SortKey& k : keys_) k.r->draw(out, view);
    }
    // Must be taken before the screen pass appends anything, since it marks where the world items
    // end. It is 0 when the world pass was skipped.
    out.worldItemCount = static_cast<uint32_t>(out.items.size());

    if (screenPass_) screenPass_(out);

    // Immediate screen drawing: the passes queue overlays for this frame, then all are drawn.
    long frame = Runtime::get().frameCount;
    // At frame 7 an overlay stamped 6 is dropped and one stamped 7 stays, so several builds within
    // one frame all show it.
    overlays_.erase(std::remove_if(overlays_.begin(), overlays_.end(),
                                   [&](const Overlay& o) { return o.frame >= 0 && o.frame < frame; }),
                    overlays_.end());
    // Passes append to overlays_, so they have to run before the sort and the loop below.
    runPasses();
    std::stable_sort(overlays_.begin(), overlays_.end(), [](const Overlay& a, const Overlay& b) {
        if (a.depth != b.depth) return a.depth > b.depth;
        return a.seq < b.seq;
    });
    for (const Overlay& o : overlays_) {
        Vec2 c[4] = {{o.rect.x, o.rect.y},
                     {o.rect.x + o.rect.w, o.rect.y},
                     {o.rect.x + o.rect.w, o.rect.y + o.rect.h},
                     {o.rect.x, o.rect.y + o.rect.h}};
        // Stays -1 for a flat rectangle; if both an image and a sprite were set, the image would
        // win.
        int tex = -1;
        if (o.image) {
            // The raster scale is drawn width over picture width: a 100-pixel image stretched to
            // 200 asks for 2. An unknown width falls back to 1.
            tex = out.imageIndex(o.image,
                                 o.image->width > 0 ? o.rect.w / static_cast<float>(o.image->width) : 1);
        } else if (o.sprite) {
            tex = out.textureIndex(o.sprite->path, o.sprite->pixelWidth > 0
                                                       ? o.rect.w / static_cast<float>(o.sprite->pixelWidth)
                                                       : 1);
        }
        out.quad(tex, c, {0, 0, 1, 1}, o.color);
    }
    // Overlays from passes belong to this build only (a pass runs again on the next one).
    overlays_.erase(
        std::remove_if(overlays_.begin(), overlays_.end(), [](const Overlay& o) { return o.frame < 0; }),
        overlays_.end());
}

void RenderSystem::runPasses() {
    // While this is set, drawOverlay() stamps what it queues with -1 instead of the frame number.
    inPass_ = true;
    for (size_t i = 0; i < guiPasses_.size(); ++i) {
        // The owner can be null here, so it is checked before use; a disabled or inactive owner
        // keeps its entry and is only skipped.
        Component* owner = guiPasses_[i].owner.get();
        if (owner && owner->isActiveAndEnabled()) {
            auto pass = guiPasses_[i].pass;  // the pass may add or remove passes
            pass();
        }
    }
    inPass_ = false;
}

void RenderSystem::runGuiPasses() {
    runPasses();
    // Only pass overlays are dropped; those queued by game code have a frame of zero or more and
    // remain for the next build.
    overlays_.erase(
        std::remove_if(overlays_.begin(), overlays_.end(), [](const Overlay& o) { return o.frame < 0; }),
        overlays_.end());
}

void RenderSystem::queue(Overlay o) {
    // Overwrites the 0 that the drawOverlay() overloads put there; the rising number settles ties
    // between overlays of equal depth.
    o.seq = ++overlaySeq_;
    overlays_.push_back(std::move(o));
}

void RenderSystem::drawOverlay(Color color, int depth) {
    drawOverlay(Rect{0, 0, static_cast<float>(Screen::width()), static_cast<float>(Screen::height())}, color,
                depth);
}
void RenderSystem::drawOverlay(const Rect& rect, Color color, int depth) {
    queue({rect, color, nullptr, nullptr, depth, inPass_ ? -1 : Runtime::get().frameCount, 0});
}
void RenderSystem::drawOverlay(const Rect& rect, const std::shared_ptr<const Sprite>& sprite, Color color,
                               int depth) {
    queue({rect, color, sprite, nullptr, depth, inPass_ ? -1 : Runtime::get().frameCount, 0});
}
void RenderSystem::drawOverlay(const Rect& rect, const std::shared_ptr<const Image>& image, Color color,
                               int depth) {
    queue({rect, color, nullptr, image, depth, inPass_ ? -1 : Runtime::get().frameCount, 0});
}

void RenderSystem::addGuiPass(Component* owner, std::function<void()> pass) {
    // An owner has at most one pass: adding again replaces the earlier one and moves it to the end
    // of the run order.
    removeGuiPass(owner);
    guiPasses_.push_back({owner, std::move(pass)});
}
void RenderSystem::removeGuiPass(Component* owner) {
    // Also sweeps out entries whose owner reference has become null, whoever they belonged to.
    guiPasses_.erase(std::remove_if(guiPasses_.begin(), guiPasses_.end(),
                                    [&](const GuiPass& p) { return !p.owner || p.owner.get() == owner; }),
                     guiPasses_.end());
}

// Leaves renderers_ and screenPass_ alone: renderers take themselves out when disabled or
// destroyed, and the screen pass stays installed.
void RenderSystem::reset() {
    preparedScene_ = -1;
    overlays_.clear();
    guiPasses_.clear();
    keys_.clear();
}

}  // namespace zen
