// Every shipped scene at the four screen shapes of phones and tablets, scrolled from one end to the
// other: no button a child can press overlaps another, and none covers a play spot (a toy, a
// child, a spot where things can be put).
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/harness/Harness.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Project.h"
#include "engine/scene/Runtime.h"
#include "engine/ui/UIButton.h"
#include "game/core/CameraController.h"
#include "game/core/Interactable.h"
#include "game/core/MainScript.h"
#include "game/core/PlacingObjectData.h"
#include "game/props/DoorScripts.h"
#include "tests/support/PlayScene.h"

using namespace zen;

namespace {

struct Shape {
    const char* name;
    int w, h;
};
constexpr Shape kShapes[] = {
    {"4:3", 1024, 768}, {"16:9", 1280, 720}, {"19.5:9", 1560, 720}, {"21:9", 1680, 720}};

// Parameterised by scene name, so each scene runs as its own test.
struct ButtonLayout : zentest::PlayScene, ::testing::WithParamInterface<std::string> {
    ButtonLayout() : PlayScene(kShippedContent) {}
};

// The margin forgives contact up to its size on each axis. With margin 1, a box spanning x 0 to
// 100 and another starting at 99 do not overlap, since 99 + 1 is not below 100; one starting at 98
// does.
bool overlap(const Rect& a, const Rect& b, float margin) {
    return a.x + margin < b.x + b.w && b.x + margin < a.x + a.w && a.y + margin < b.y + b.h &&
           b.y + margin < a.y + a.h;
}

// Climbs from a's parent to the root, so an object does not count as its own descendant.
bool descends(const GameObject& a, const GameObject& b) {
    for (const Transform* t = a.transform().parent(); t; t = t->parent())
        if (&t->gameObject() == &b) return true;
    return false;
}

// What a child plays with, as world boxes: draggable things and the spots of placement areas.
std::vector<std::pair<std::string, Bounds>> playSpots() {
    std::vector<std::pair<std::string, Bounds>> out;
    for (Interactable* it : Runtime::get().findObjectsOfType<Interactable>()) {
        if (!it->isAllowToDrag) continue;
        // Without a sprite there are no drawn bounds to use, so a small fixed box at the object's
        // position stands in.
        if (auto* sr = it->getComponent<SpriteRenderer>(); sr && sr->sprite)
            out.emplace_back(it->gameObject().path(), sr->bounds());
        else
            out.emplace_back(it->gameObject().path(), Bounds{it->transform().position(), {0.4f, 0.4f, 0}});
    }
    // Empty point references and points hidden in the hierarchy are skipped, as nothing can be put
    // there.
    for (PlacingObjectData* a : Runtime::get().findObjectsOfType<PlacingObjectData>())
        for (auto& p : a->arrayOfPoints)
            if (Transform* t = p.get(); t && t->gameObject().activeInHierarchy())
                out.emplace_back(t->gameObject().path(), Bounds{t->position(), {0.3f, 0.3f, 0}});
    return out;
}

}  // namespace

TEST_P(ButtonLayout, NoButtonOverlapsAnotherOrAPlaySpot) {
    std::string error;
    ASSERT_TRUE(Project::load(Assets::contentRoot(), error)) << error;
    // Lives across all shapes and views. The key holds only the two paths, so a clash is reported
    // once per scene, with the shape and view where it first appeared.
    std::set<std::string> reported;
    for (const Shape& s : kShapes) {
        SCOPED_TRACE(s.name);
        json script = {{"start", GetParam()}, {"screen", {s.w, s.h}}, {"steps", {{{"wait", 2.5}}}}};
        ScriptOptions o;
        // The project was loaded once above and serves all four runs.
        o.loadProject = false;
        ScriptResult r = runScript(script.dump(), o);
        ASSERT_EQ(r.exitCode, 0) << r.error;
        // Doors open: their buttons show only then.
        for (DoorScripts* d : Runtime::get().findObjectsOfType<DoorScripts>()) d->openTheDoor();
        Camera* cam = Camera::main();
        ASSERT_NE(cam, nullptr);
        // The views a child can scroll to: from one end of the place to the other.
        std::vector<float> views{cam->transform().position().x};
        // If the script, its background or the sprite is missing, the single view at the camera's
        // current x remains.
        if (MainScript* ms = MainScript::instance)
            if (Transform* bg = ms->bgTransform.get())
                if (auto* sr = bg->gameObject().getComponent<SpriteRenderer>()) {
                    views.clear();
                    // The camera centre stays half a view inside each edge. A background from -20
                    // to 20 with a half width of 8 gives centres -12, -4, 4 and 12.
                    const float half = cam->visibleHalfWidth(), lo = sr->bounds().min().x + half,
                                hi = sr->bounds().max().x - half;
                    for (float x = lo; x < hi; x += half) views.push_back(x);
                    // The loop stops short of the far end, so it is added here. When the
                    // background is narrower than the view, lo exceeds hi and this is the only
                    // view.
                    views.push_back(hi);
                }
        for (float x : views) {
            Vec3 c = cam->transform().position();
            cam->transform().setPosition({x, c.y, c.z});
            // Buttons are gathered after this step, so the list and the layouts reflect the moved
            // camera.
            Runtime::get().step();
            std::vector<UIButton*> buttons;
            for (UIButton* b : Runtime::get().findObjectsOfType<UIButton>())
                if (b->canClick() && UIRect::layoutOf(b->gameObject()).valid) buttons.push_back(b);
            auto fault = [&](const std::string& what) {
                if (reported.insert(what).second)
                    ADD_FAILURE() << GetParam() << " at " << s.name << ", view at x " << x << ": " << what;
            };
            for (size_t i = 0; i < buttons.size(); ++i)
                for (size_t j = i + 1; j < buttons.size(); ++j) {
                    GameObject &a = buttons[i]->gameObject(), &b = buttons[j]->gameObject();
                    // A button nested in another shares its area by design, so such pairs are not
                    // compared.
                    if (descends(a, b) || descends(b, a)) continue;
                    if (overlap(UIRect::layoutOf(a).bounds(), UIRect::layoutOf(b).bounds(), 1))
                        fault(a.path() + " overlaps " + b.path());
                }
            for (const auto& [name, box] : playSpots())
                for (UIButton* b : buttons) {
                    const UILayout l = UIRect::layoutOf(b->gameObject());
                    bool covered = false;
                    // Samples a 5 by 5 grid including edges and corners: a box from x 3 to 5 is
                    // tested at 3, 3.5, 4, 4.5 and 5. The first hit ends both loops.
                    for (int i = 0; i <= 4 && !covered; ++i)
                        for (int j = 0; j <= 4 && !covered; ++j) {
                            const Vec3 w{box.min().x + box.size().x * float(i) / 4,
                                         box.min().y + box.size().y * float(j) / 4, 0};
                            const Vec2 at = cam->worldToScreenPoint(w).xy();
                            // Points outside the screen cannot be touched, so a button there hides
                            // nothing.
                            if (at.x < 0 || at.y < 0 || at.x > float(s.w) || at.y > float(s.h)) continue;
                            covered = l.contains(at);
                        }
                    if (covered) fault(b->gameObject().path() + " covers " + name);
                }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Scenes, ButtonLayout,
                         ::testing::Values("Home", "1.SelectionScene", "Playroom", "House", "Farm",
                                           "Playground", "Clinic", "Studio", "Loading"),
                         [](const auto& info) {
                             // GoogleTest names allow only letters, digits and underscores, so
                             // "1.SelectionScene" becomes "1_SelectionScene".
                             std::string n = info.param;
                             for (char& c : n)
                                 if (c == '.') c = '_';
                             return n;
                         });
