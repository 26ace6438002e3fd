// `zentavo shot --scene S [--script SCRIPT.json] [--after SECONDS] [--size WxH] --out FILE.png`:
// runs a scene headless like `zentavo script` (fixed step, seed 0, a fresh data directory), the
// script's steps first, then renders the frame's draw list through the software renderer.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <nlohmann/json.hpp>

#include "app/Command.h"
#include "app/GameSetup.h"
#include "app/Messages.h"
#include "engine/backend/OffscreenRenderer.h"
#include "engine/core/Log.h"
#include "engine/harness/Harness.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/Runtime.h"

namespace {

struct ShotArgs {
    std::string scene, script, size, out, content;
    double after = 0;
};

int shot(const ShotArgs& a) {
    auto fail = [](int code, const std::string& text) {
        app::say("shot", text);
        return code;
    };
    int width = 0, height = 0;
    std::string error;
    if (int bad = a.size.empty() ? 0 : app::parseSize(a.size, width, height, error)) return fail(bad, error);
    // The game time the harness lets one step run (its wait), said here in the option's own words.
    if (!(a.after >= 0 && a.after <= 3600)) return fail(2, "--after must be 0 to 3600 seconds of game time");
    if (!app::hasPngExtension(a.out)) return fail(2, "--out must name a .png file, not \"" + a.out + "\"");

    std::string scriptText = "{}";
    if (!a.script.empty()) {
        auto text = app::readInputFile(a.script, error);
        if (!text) return fail(1, error);
        scriptText = std::move(*text);
    }

    std::string root = app::contentRootFor(a.content);
    if (!app::loadProject(root, error)) return fail(1, "cannot load the project: " + error);
    int index = app::resolveScene(a.scene, error);
    if (index < 0) return fail(1, error);
    // An unwritable output is found before the run, not after it.
    {
        std::error_code ec;
        bool existed = std::filesystem::exists(a.out, ec);
        bool writable = static_cast<bool>(std::ofstream(a.out, std::ios::binary | std::ios::app));
        if (!existed) std::filesystem::remove(a.out, ec);
        if (!writable) return fail(1, "cannot write \"" + a.out + "\"");
    }

    // The command line decides the scene, and the size when it is given; else the script's
    // screen, else 1280x720.
    zen::ScriptOptions options;
    options.start = index;
    options.screenWidth = width;
    options.screenHeight = height;
    options.thenWait = a.after;
    options.drawnFrames = true;
    zen::ScriptResult r = zen::runScript(scriptText, options);
    if (r.exitCode != 0) {
        // A scene that does not load gets the reasons `play` gives; anything else is the script's.
        if (r.error.find("the start scene could not be loaded") != std::string::npos) {
            app::reportSceneLoadFailure("shot",
                                        zen::Runtime::get().buildList[static_cast<size_t>(index)].name, 0);
            return r.exitCode;
        }
        std::string where = a.script.empty() ? "" : a.script + ": ";
        return fail(r.exitCode, where + app::withoutScriptPrefix(r.error));
    }
    // The run leaves the scene as the last frame left it.
    zen::DrawList list;
    zen::RenderSystem::get().build(list);
    if (!zen::writePng(a.out, list, &error, root)) return fail(1, error);
    return 0;
}

void setup(CLI::App& root, int& exitCode) {
    auto* cmd = root.add_subcommand("shot", "Render a scene headless to a PNG (no display needed)");
    auto a = std::make_shared<ShotArgs>();
    cmd->add_option("--scene", a->scene, "Scene name or build index")->required()->type_name("NAME|INDEX");
    cmd->add_option("--script", a->script, "Automation script whose steps run first")->type_name("FILE");
    cmd->add_option("--after", a->after, "Seconds of game time to run after the steps (default 0)")
        ->type_name("SECONDS");
    cmd->add_option("--size", a->size, "Picture size in pixels (default 1280x720, or the script's screen)")
        ->type_name("WxH");
    cmd->add_option("--out", a->out, "PNG file to write")->required()->type_name("FILE.png");
    cmd->add_option("--content", a->content, "Content folder (default: ./content, else the source tree's)")
        ->type_name("DIR");
    cmd->callback([a, &exitCode] { exitCode = shot(*a); });
}

app::RegisterCommand reg{setup};

}  // namespace
