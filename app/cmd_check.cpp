// `zentavo check [FILE...] [--content DIR]`: every problem of scene, template and project files.
#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>
#include <iostream>
#include <memory>

#include "app/Command.h"
#include "app/GameSetup.h"
#include "app/Messages.h"
#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneCheck.h"

namespace {

void setupCheck(CLI::App& root, int& exitCode) {
    struct Options {
        std::vector<std::string> files;
        std::string content;
    };
    // CLI11 keeps references to these fields and fills them while parsing, after this function has
    // returned. The callback's copy of the pointer keeps them alive as long as the subcommand.
    auto o = std::make_shared<Options>();
    CLI::App* cmd = root.add_subcommand(
        "check", "Check scene, template and project files; print every problem (exit 1 if there is any)");
    cmd->add_option("files", o->files,
                    "files to check (default: project.json, the build list and templates/)")
        ->type_name("FILE");
    cmd->add_option("--content", o->content, "Content folder (default: ./content, else the source tree's)")
        ->type_name("DIR");
    cmd->callback([o, &exitCode] {
        zen::Log::setEcho(false);  // problems go to stdout, once
        std::string root = app::contentRootFor(o->content);
        std::error_code ec;
        // With an error code passed in, a folder that is missing or cannot be examined gives false
        // instead of throwing.
        if (!std::filesystem::is_directory(root, ec)) {
            app::say("check", "no content folder \"" + root + "\"");
            exitCode = 1;
            return;
        }
        // Pictures are decoded too: a truncated PNG would otherwise pass and draw a placeholder.
        zen::Sprite::setDecodeCheck([](const std::string& path, std::string& error) {
            SDL_Surface* s = IMG_Load(path.c_str());
            if (!s) {
                // The reason is copied at once, because SDL_image keeps a single current error
                // that a later call may replace.
                error = IMG_GetError();
                return false;
            }
            // IMG_Load hands over ownership of the surface. Only whether it decodes matters here,
            // so it is freed straight away.
            SDL_FreeSurface(s);
            return true;
        });
        size_t files = 0;
        // The result of the run becomes the exit code as it is, and `files` receives the count for
        // the summary.
        exitCode = zen::SceneCheck::run(o->files, root, std::cout, &files);
        const std::string checked = std::to_string(files) + (files == 1 ? " file" : " files");
        // The clean summary goes to stdout and the other to stderr, so redirecting the problem
        // list leaves that last line on the terminal.
        if (exitCode == 0)
            std::cout << "zentavo check: " << checked << " checked, no problems\n";
        else
            app::say("check", checked + " checked; the problems are listed above");
    });
}

// Constructed before main runs, which puts setupCheck in the registry by the time main walks it.
app::RegisterCommand registerCheck(&setupCheck);

}  // namespace
