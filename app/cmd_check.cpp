// `zentavo check [FILE...] [--content DIR]`: every problem of scene, template and project files.
#include <filesystem>
#include <iostream>
#include <memory>

#include "app/Command.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneCheck.h"

namespace {

std::string defaultContentRoot() {
    std::error_code ec;
    if (std::filesystem::is_regular_file("content/project.json", ec)) return "content";
    return std::string(ZEN_SOURCE_DIR) + "/content";
}

void setupCheck(CLI::App& root, int& exitCode) {
    struct Options {
        std::vector<std::string> files;
        std::string content;
    };
    auto o = std::make_shared<Options>();
    CLI::App* cmd = root.add_subcommand(
        "check", "Check scene, template and project files; print every problem (exit 1 if there is any)");
    cmd->add_option("files", o->files,
                    "files to check (default: project.json, the build list and templates/)");
    cmd->add_option("--content", o->content, "content folder (default: ./content, else the source tree's)");
    cmd->callback([o, &exitCode] {
        zen::Log::setEcho(false);  // problems go to stdout, once
        std::string root = o->content.empty() ? defaultContentRoot() : o->content;
        exitCode = zen::SceneCheck::run(o->files, root, std::cout);
    });
}

app::RegisterCommand registerCheck(&setupCheck);

}  // namespace
