// Connects the harness to the modules that give it a project, pointer presses on colliders and
// UI clicks.
#include "engine/core/Assets.h"
#include "engine/harness/Harness.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Project.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/UIButton.h"

namespace zen {
namespace {

// Fills the harness's hook table with functions that forward to the project loader, the pointer
// events and the UI buttons. The lambda runs during static initialisation, and `wired` exists only
// to make that happen. A refused press, release or click returns false and leaves a reason in
// `error` that names the object by its path.
[[maybe_unused]] const bool wired = [] {
    [[maybe_unused]] HarnessHooks& h = harnessHooks();
    h.loadProject = [](std::string& error) { return Project::load(Assets::contentRoot(), error); };
    h.press = [](GameObject& g, std::string& error) {
        if (PointerEvents::press(&g)) return true;
        error = "\"" + g.path() + "\" has no active collider to press";
        return false;
    };
    h.release = [](GameObject& g, std::string& error) {
        if (PointerEvents::release(&g)) return true;
        error = "\"" + g.path() + "\" is not the pressed object";
        return false;
    };
    h.click = [](GameObject& g, std::string& error) {
        // Looked up first, so that an object without a button gets a different message from a
        // button that refuses the click.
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
    return true;
}();

}  // namespace
}  // namespace zen
