// Connects the harness to the modules that give it a project, pointer events on colliders and
// UI clicks, each only when that module is part of the tree (so the harness builds without them).
#include "engine/core/Assets.h"
#include "engine/harness/Harness.h"
#include "engine/scene/GameObject.h"

#if __has_include("engine/scene/Project.h")
#include "engine/scene/Project.h"
#define ZEN_HARNESS_PROJECT 1
#endif
#if __has_include("engine/physics/Physics2D.h")
#include "engine/physics/Physics2D.h"
#define ZEN_HARNESS_PHYSICS 1
#endif
#if __has_include("engine/ui/EventSystem.h") && __has_include("engine/ui/UIButton.h")
#include "engine/ui/EventSystem.h"
#include "engine/ui/UIButton.h"
#define ZEN_HARNESS_UI 1
#endif

namespace zen {
namespace {

[[maybe_unused]] const bool wired = [] {
    [[maybe_unused]] HarnessHooks& h = harnessHooks();
#ifdef ZEN_HARNESS_PROJECT
    h.loadProject = [](std::string& error) { return Project::load(Assets::contentRoot(), error); };
#endif
#ifdef ZEN_HARNESS_PHYSICS
    h.press = [](GameObject& g, std::string& error) {
        if (Physics2D::pressObject(&g)) return true;
        error = "\"" + g.path() + "\" has no active collider to press";
        return false;
    };
    h.release = [](GameObject& g, std::string& error) {
        if (Physics2D::releaseObject(&g)) return true;
        error = "\"" + g.path() + "\" is not the pressed object";
        return false;
    };
#endif
#ifdef ZEN_HARNESS_UI
    h.click = [](GameObject& g, std::string& error) {
        UIButton* b = g.getComponent<UIButton>();
        if (!b) {
            error = "\"" + g.path() + "\" has no UIButton";
            return false;
        }
        if (EventSystem::click(b)) return true;
        error =
            "the button \"" + g.path() + "\" cannot be clicked now (inactive, disabled or not interactable)";
        return false;
    };
#endif
    return true;
}();

}  // namespace
}  // namespace zen
