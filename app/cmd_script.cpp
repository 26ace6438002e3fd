// `zentavo script SCRIPT.json [--data-dir DIR] [--seed N] [--out DUMP.json] [--content DIR]`: runs an
// automation script headless and writes the JSON dump (README: "zentavo script").
#include <fstream>
#include <iostream>
#include <sstream>

#include "app/Command.h"
#include "app/GameSetup.h"
#include "engine/core/Assets.h"
#include "engine/harness/Harness.h"
#include "engine/platform/FileWrite.h"

namespace {

void setup(CLI::App& root, int& exitCode) {
    auto* cmd = root.add_subcommand("script", "Run an automation script headless and write a JSON dump");
    struct Args {
        std::string script, dataDir, out, content;
        uint64_t seed = 0;
    };
    auto args = std::make_shared<Args>();
    cmd->add_option("SCRIPT", args->script, "Script file (JSON)")->required();
    cmd->add_option("--data-dir", args->dataDir, "Data directory (default: a fresh temporary one)");
    cmd->add_option("--seed", args->seed, "Seed of the random source (default 0)");
    cmd->add_option("--out", args->out, "Write the dump here instead of stdout");
    cmd->add_option("--content", args->content,
                    "Content folder with its own project.json (default: ./content, else the source tree's)");
    cmd->callback([args, &exitCode] {
        std::ifstream in(args->script, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        if (!in) {
            std::cerr << "script: cannot read " << args->script << "\n";
            exitCode = 1;
            return;
        }
        zen::Assets::setContentRoot(app::contentRootFor(args->content));
        zen::ScriptOptions options;
        options.dataDir = args->dataDir;
        options.seed = args->seed;
        zen::ScriptResult r = zen::runScript(text.str(), options);
        if (r.exitCode != 0) {
            std::cerr << args->script << ": " << r.error << "\n";
            exitCode = r.exitCode;
            return;
        }
        if (args->out.empty()) {
            std::cout << r.dump << std::flush;
        } else {
            std::string error;
            auto bytes = std::span(reinterpret_cast<const uint8_t*>(r.dump.data()), r.dump.size());
            if (!zen::platform_detail::writeAtomically(args->out, bytes, &error)) {
                std::cerr << "script: cannot write " << args->out << ": " << error << "\n";
                exitCode = 1;
                return;
            }
        }
        exitCode = 0;
    });
}

app::RegisterCommand reg{setup};

}  // namespace
