// `zentavo play` (also `zentavo` alone): the game in a window. This file only reads the options;
// the window, devices and the paced frame loop are the platform's host (engine/backend/Host.h).
#include <chrono>
#include <cmath>
#include <memory>

#include "app/Command.h"
#include "app/GameSetup.h"
#include "app/Messages.h"
#include "engine/backend/Host.h"
#include "engine/scene/Runtime.h"
#include "game/monetisation/GameConstants.h"

namespace {

struct PlayArgs {
    bool fullscreen = false, offline = false, verbose = false;
    // `scene` and `size` hold text so that the defaults take the same parsing path as typed
    // values. An empty `seed`, `content` or `promotion` means the option was not given.
    std::string size = "1280x720", dataDir, scene = "0", content, seed, promotion, renderer = "auto";
    std::vector<std::string> screenshot;  // hidden: SECONDS FILE.png
};

// Fills the host's options step by step and stops at the first bad one with its message and exit
// code: 2 for text that is malformed, 1 for a value, project or scene that cannot be used. Only
// when everything has passed does runHost take over.
int play(const PlayArgs& a) {
    zen::HostOptions o;
    o.verbose = a.verbose;
    zen::prepareHost(o);
    std::string error;
    auto fail = [](int code, const std::string& text) {
        app::say("play", text);
        return code;
    };
    if (int bad = app::parseSize(a.size, o.width, o.height, error)) return fail(bad, error);
    // Without --seed the clock supplies the seed, so runs differ. A given seed overwrites it on
    // the next line.
    o.seed = static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    if (!a.seed.empty() && !app::parseSeed(a.seed, o.seed, error)) return fail(2, error);
    if (!a.screenshot.empty()) {
        // -1 survives when stod throws on text that is no number, and the range test below then
        // refuses it.
        double s = -1;
        try {
            s = std::stod(a.screenshot[0]);
        } catch (...) {
        }
        // Written as a negated range so that NaN, for which every comparison is false, is refused
        // as well. Index 1 exists because the option is declared to take exactly two values.
        if (!(s >= 0 && s < 1e6) || !app::hasPngExtension(a.screenshot[1]))
            return fail(2, "--screenshot-after takes SECONDS (0 or more) and FILE.png");
        // Converts seconds to fixed steps, rounding up. Were the step 0.02 s, 0.1 s could divide
        // to 5.0000001, and without the small subtraction ceil would make that 6 steps instead of
        // 5. A time of 0 gives 0 steps.
        o.shotSteps = static_cast<long>(std::ceil(s / zen::Runtime::get().fixedDeltaTime - 1e-6));
        o.shotPath = a.screenshot[1];
    }
    // What the command line asks for is checked before the display: a wrong scene name is the
    // first thing to hear about.
    o.contentRoot = app::contentRootFor(a.content);
    if (!app::loadProject(o.contentRoot, error)) return fail(1, "cannot load the project: " + error);
    // Needs the build list, so it comes after loadProject.
    o.scene = app::resolveScene(a.scene, error);
    if (o.scene < 0) return fail(1, error);
    if (!a.promotion.empty()) {
        const bool web = a.promotion.rfind("http://", 0) == 0 || a.promotion.rfind("https://", 0) == 0;
        // The explicit length 5 keeps the NUL in the set of refused characters; built from the
        // literal alone, the string would end before it.
        if (!web || a.promotion.find_first_of(std::string(" \t\r\n\0", 5)) != std::string::npos)
            return fail(2, "--promotion takes an http or https address, not \"" + a.promotion + "\"");
        // Shared game state, set before the host starts and left at its own default when the
        // option is absent.
        GameConstants::promotionBase = a.promotion;
    }
    o.fullscreen = a.fullscreen;
    // Anything other than "gl" or "software" means automatic. The IsMember check in setup has
    // already limited the text to the three choices.
    o.renderer = a.renderer == "gl"         ? zen::RendererChoice::Accelerated
                 : a.renderer == "software" ? zen::RendererChoice::Software
                                            : zen::RendererChoice::Automatic;
    o.offline = a.offline;
    o.dataDir = a.dataDir;
    // Holds the index by value and looks the name up when called. The index was checked against
    // the build list above, so the cast to size_t is of a value that is not negative.
    o.sceneLoadFailed = [scene = o.scene](size_t firstLine) {
        app::reportSceneLoadFailure("play", zen::Runtime::get().buildList[static_cast<size_t>(scene)].name,
                                    firstLine);
    };
    int code = zen::runHost(o, error);
    // The text and the code are separate results: a message is printed whenever there is one,
    // whatever the code.
    if (!error.empty()) app::say("play", error);
    return code;
}

void setup(CLI::App& root, int& exitCode) {
    auto* cmd = root.add_subcommand("play", "Play the game in a window (the default)");
    auto a = std::make_shared<PlayArgs>();
    cmd->add_flag("--fullscreen", a->fullscreen, "Fill the screen");
    cmd->add_option("--size", a->size, "Window size in screen points (default 1280x720)")->type_name("WxH");
    cmd->add_option("--renderer", a->renderer,
                    "auto (the GPU's GL, or our own drawing where GL is drawn on the CPU), gl or software")
        ->check(CLI::IsMember({"auto", "gl", "software"}))
        ->type_name("auto|gl|software");
    cmd->add_option("--data-dir", a->dataDir, "Data directory (default: $XDG_DATA_HOME/zentavo)")
        ->type_name("DIR");
    cmd->add_flag("--offline", a->offline, "Play without the network");
    cmd->add_option("--promotion", a->promotion,
                    "Fetch the promotion panels from BASE (a demo: tools/promo_server.py serves "
                    "http://127.0.0.1:8765/promo/)")
        ->type_name("BASE");
    cmd->add_flag("--verbose", a->verbose,
                  "Show every log line in the terminal, not only warnings and errors");
    cmd->add_option("--scene", a->scene, "Scene name or build index to start (default 0)")
        ->type_name("NAME|INDEX");
    cmd->add_option("--content", a->content, "Content folder (default: ./content, else the source tree's)")
        ->type_name("DIR");
    // For tests and measurements: a fixed seed, and a screenshot of the window that ends the app.
    cmd->add_option("--seed", a->seed)->group("");
    // expected(2) is what lets play read both elements once the list is not empty. The empty group
    // name leaves the option out of the help.
    cmd->add_option("--screenshot-after", a->screenshot)->expected(2)->group("");
    // play runs inside the parse, and its result reaches main through the reference to `exitCode`.
    cmd->callback([a, &exitCode] { exitCode = play(*a); });
}

app::RegisterCommand reg{setup};

}  // namespace
