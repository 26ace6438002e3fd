// libFuzzer target for automation scripts: any text is run as a `zentavo script` script against a
// small scene built in code (a camera, an object with a collider and a bound operation, a UI
// button). Nothing may crash or trip a sanitizer; a refused script gives exit 2 (or 1) with a
// reason and no dump, and an accepted one a dump that is valid JSON.
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "engine/harness/Harness.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/platform/Platform.h"
#include "engine/render/Camera.h"
#include "engine/scene/FieldCodecs.h"
#include "engine/scene/Runtime.h"
#include "engine/ui/UIButton.h"

using namespace zen;

namespace {

class FuzzTarget : public Behaviour {
    ZEN_COMPONENT(FuzzTarget, Behaviour)
  public:
    int total = 0;
    float speed = 0;
    std::string said;
    bool on = false;
    void Add(int n) { total += n; }
    void Speed(float s) { speed = s; }
    void Say(const std::string& s) { said = s; }
    void Switch(bool b) { on = b; }
    void Quit() { Platform::quit(); }
    void Go(const std::string& scene) { Runtime::get().loadScene(scene); }
};
ZEN_DEFINE_CLASS(FuzzTarget) {
    b.state("total", &FuzzTarget::total);
    b.state("speed", &FuzzTarget::speed);
    b.state("said", &FuzzTarget::said);
    b.method("Add", &FuzzTarget::Add);
    b.method("Speed", &FuzzTarget::Speed);
    b.method("Say", &FuzzTarget::Say);
    b.method("Switch", &FuzzTarget::Switch);
    b.method("Quit", &FuzzTarget::Quit);
    b.method("Go", &FuzzTarget::Go);
}

bool buildScene(const std::string& file, int, std::string& name) {
    Runtime& rt = Runtime::get();
    GameObject* cam = rt.createObject("Main Camera", nullptr, false);
    cam->tag = "MainCamera";
    cam->transform().setPosition({0, 0, -10});
    cam->addComponent<Camera>()->orthographicSize = 5;
    GameObject* thing = rt.createObject("Thing", nullptr, false);
    thing->addComponent<BoxCollider2D>();
    thing->addComponent<FuzzTarget>();
    rt.createObject("Child", &thing->transform(), false);
    rt.createObject("Button", nullptr, false)->addComponent<UIButton>();
    name = file == "b" ? "B" : "A";
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = [] {
        Log::setEcho(false);
        Assets::setContentRoot(ZEN_SOURCE_DIR "/tests/fixtures/frontend");
        return true;
    }();
    (void)ready;
    Runtime& rt = Runtime::get();
    rt.buildList = {{"A", "a"}, {"B", "b"}};
    rt.sceneFileLoader = buildScene;
    // Half a minute a frame: the longest wait (an hour) is 120 frames, so every input is quick.
    rt.fixedDeltaTime = 30;

    ScriptOptions options;
    options.loadProject = false;
    ScriptResult r = runScript(std::string(reinterpret_cast<const char*>(data), size), options);
    if (r.exitCode == 0) {
        if (!r.error.empty() || !nlohmann::json::accept(r.dump)) std::abort();
    } else if ((r.exitCode != 1 && r.exitCode != 2) || r.error.empty() || !r.dump.empty()) {
        std::abort();
    }
    return 0;
}
