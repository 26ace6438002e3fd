// `zentavo shot --scene S [--script SCRIPT.json] [--after SECONDS] [--size WxH] --out FILE.png`:
// runs a scene headless like `zentavo script` (fixed step, seed 0, a fresh data directory), the
// script's steps first, then renders the frame's draw list through the software renderer.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>

#include "app/Command.h"
#include "app/GameSetup.h"
#include "engine/backend/OffscreenRenderer.h"
#include "engine/harness/Harness.h"
#include "engine/render/RenderSystem.h"

namespace {

struct ShotArgs {
    std::string scene, script, size, out, content;
    double after = 0;
};

int shot(const ShotArgs& a) {
    int width = 1280, height = 720;
    std::string error;
    if (int bad = a.size.empty() ? 0 : app::parseSize(a.size, width, height, error)) {
        std::cerr << "shot: " << error << "\n";
        return bad;
    }
    if (!(a.after >= 0 && a.after < 1e6)) {
        std::cerr << "shot: --after must be a number of seconds, 0 or more\n";
        return 2;
    }

    nlohmann::json script = nlohmann::json::object();
    if (!a.script.empty()) {
        std::ifstream in(a.script, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        if (!in) {
            std::cerr << "shot: cannot read " << a.script << "\n";
            return 1;
        }
        // Too deep to write back out (the script is passed on as text).
        if (zen::jsonNestingDepth(text.str()) > zen::kMaxScriptNesting) {
            std::cerr << a.script << ": script: nested more than " << zen::kMaxScriptNesting
                      << " levels deep\n";
            return 2;
        }
        script = nlohmann::json::parse(text.str(), nullptr, false);
        if (!script.is_object()) {
            std::cerr << a.script << ": not a JSON object with \"steps\"\n";
            return 2;
        }
        // The command line decides the scene, and the size when it is given.
        if (a.size.empty() && script.contains("screen")) script.erase("screen");
        if (!script.contains("steps")) script["steps"] = nlohmann::json::array();
    } else {
        script["steps"] = nlohmann::json::array();
    }

    std::string root = app::contentRootFor(a.content);
    if (!app::loadProject(root, error)) {
        std::cerr << "shot: cannot load the project: " << error << "\n";
        return 1;
    }
    int index = app::resolveScene(a.scene, error);
    if (index < 0) {
        std::cerr << "shot: " << error << "\n";
        return 1;
    }
    // An unwritable output is found before the run, not after it.
    {
        std::error_code ec;
        bool existed = std::filesystem::exists(a.out, ec);
        bool writable = static_cast<bool>(std::ofstream(a.out, std::ios::binary | std::ios::app));
        if (!existed) std::filesystem::remove(a.out, ec);
        if (!writable) {
            std::cerr << "shot: cannot write \"" << a.out << "\"\n";
            return 1;
        }
    }

    script["start"] = index;
    if (!a.size.empty() || !script.contains("screen")) script["screen"] = {width, height};
    if (script["steps"].is_array() && a.after > 0) script["steps"].push_back({{"wait", a.after}});

    zen::ScriptResult r = zen::runScript(script.dump(), {});
    if (r.exitCode != 0) {
        std::cerr << (a.script.empty() ? std::string("shot") : a.script) << ": " << r.error << "\n";
        return r.exitCode;
    }
    // The run leaves the scene as the last frame left it.
    zen::DrawList list;
    zen::RenderSystem::get().build(list);
    if (!zen::writePng(a.out, list, &error, root)) {
        std::cerr << "shot: " << error << "\n";
        return 1;
    }
    return 0;
}

void setup(CLI::App& root, int& exitCode) {
    auto* cmd = root.add_subcommand("shot", "Render a scene headless to a PNG (no display needed)");
    auto a = std::make_shared<ShotArgs>();
    cmd->add_option("--scene", a->scene, "Scene name or build index")->required();
    cmd->add_option("--script", a->script, "Automation script whose steps run first");
    cmd->add_option("--after", a->after, "Seconds of game time to run after the steps (default 0)");
    cmd->add_option("--size", a->size,
                    "Picture size WIDTHxHEIGHT (default 1280x720, or the script's screen)");
    cmd->add_option("--out", a->out, "PNG file to write")->required();
    cmd->add_option("--content", a->content, "Content folder (default: ./content, else the source tree's)");
    cmd->callback([a, &exitCode] { exitCode = shot(*a); });
}

app::RegisterCommand reg{setup};

}  // namespace
