/*
 * Keeps a list of the enabled canvases and derives one back-to-front order from it for both
 * drawing and hit testing. drawAll() walks that order forwards and raycast() backwards, so what is
 * drawn last is hit first. Both collect graphics per root canvas, nested canvases included.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/FieldCodecs.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIGraphic.h"

namespace zen {

ZEN_DEFINE_CLASS(Canvas) {
    b.field("renderMode", &Canvas::renderMode);
    b.field("sortingOrder", &Canvas::sortingOrder);
    b.field("scaleMode", &Canvas::scaleMode);
    b.field("scaleFactor", &Canvas::scaleFactor);
    b.field("referenceResolution", &Canvas::referenceResolution);
    b.field("matchWidthOrHeight", &Canvas::matchWidthOrHeight);
}

namespace {
std::vector<Canvas*>& enabledCanvases() {
    static std::vector<Canvas*> c;
    return c;
}
uint64_t& canvasSequence() {
    static uint64_t s = 0;
    return s;
}
}  // namespace

Canvas::Canvas() : sequence_(++canvasSequence()) {}

void Canvas::onEnable() {
    // The static initializer runs once, when the first canvas is enabled; the comma expression
    // only turns the call into a value to store.
    static const bool installed = (RenderSystem::get().setScreenPass(&Canvas::drawAll), true);
    (void)installed;
    enabledCanvases().push_back(this);
}
void Canvas::onDisable() {
    auto& c = enabledCanvases();
    c.erase(std::remove(c.begin(), c.end(), this), c.end());
}

float Canvas::effectiveScale() const {
    if (scaleMode == CanvasScaleMode::ScaleWithScreenSize && referenceResolution.x > 0 &&
        referenceResolution.y > 0) {
        float lw = std::log2(static_cast<float>(Screen::width()) / referenceResolution.x);
        // Worked example: a 1600x600 screen against 800x600 gives lw = 1 and lh = 0; match 0.5
        // blends them to 0.5, and 2^0.5 is a scale of about 1.41.
        float lh = std::log2(static_cast<float>(Screen::height()) / referenceResolution.y);
        return std::exp2(lerp(lw, lh, clamp01(matchWidthOrHeight)));
    }
    return scaleFactor > 0 ? scaleFactor : 1;
}

bool Canvas::isRootCanvas() const {
    // The search starts at the parent, so this canvas cannot find itself.
    const Transform* p = transform().parent();
    return !p || !p->gameObject().getComponentInParent<Canvas>();
}

std::vector<Canvas*> Canvas::drawingOrder() {
    std::vector<Canvas*> out;
    for (Canvas* c : enabledCanvases())
        if (c->isRootCanvas()) out.push_back(c);
    // Being in the world outranks sortingOrder: a world canvas of order 10 still comes before a
    // screen canvas of order 0. The unique sequence settles ties, which std::sort alone would
    // leave in no fixed order.
    std::sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) {
        if (a->inWorld() != b->inWorld()) return a->inWorld();  // the world's UI under the screen's
        if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
        return a->sequence_ < b->sequence_;
    });
    return out;
}

void Canvas::graphics(std::vector<UIGraphic*>& out) const {
    for (UIGraphic* g : gameObject().getComponentsInChildren<UIGraphic>(false)) {
        if (!g->enabled()) continue;
        // A disabled canvas nested in this one hides what lies under it.
        const Canvas* owner = g->gameObject().getComponentInParent<Canvas>();
        if (owner != this && owner && !owner->enabled()) continue;
        out.push_back(g);
    }
}

UIGraphic* Canvas::raycast(Vec2 screen) {
    std::vector<Canvas*> order = drawingOrder();
    std::vector<UIGraphic*> gs;
    for (size_t i = order.size(); i-- > 0;) {
        gs.clear();
        order[i]->graphics(gs);
        for (size_t k = gs.size(); k-- > 0;) {
            UIGraphic* g = gs[k];
            if (g->raycastTarget && g->hitTest(g->layout(), screen)) return g;
        }
    }
    return nullptr;
}

void Canvas::drawAll(DrawList& out) {
    // Done before any graphic is drawn, so a changed look shows in this same pass.
    for (UIButton* b : UIButton::enabledButtons()) b->applyLook();
    float h = static_cast<float>(Screen::height());
    std::vector<UIGraphic*> gs;
    for (Canvas* c : drawingOrder()) {
        // graphics() appends, so without this the previous canvas's graphics would be drawn again.
        gs.clear();
        c->graphics(gs);
        for (UIGraphic* g : gs) {
            UILayout l = g->layout();
            if (l.valid) g->draw(out, l, h);
        }
    }
}

}  // namespace zen
