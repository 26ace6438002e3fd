// `zentavo script SCRIPT.json [--data-dir DIR] [--seed N] [--out DUMP.json] [--content DIR]`: runs
// an automation script headless and writes the JSON dump (docs/command-line.md: "zentavo script").
#include <iostream>

#include "app/Command.h"
#include "app/GameSetup.h"
#include "app/Messages.h"
#include "engine/core/Assets.h"
#include "engine/harness/Harness.h"
#include "engine/platform/FileWrite.h"

namespace {

void setup(CLI::App& root, int& exitCode) {
    auto* cmd = root.add_subcommand("script", "Run an automation script headless and write a JSON dump");
    struct Args {
        // The seed stays text so that parseSeed judges it, default "0" included, rather than
        // CLI11's own number conversion.
        std::string script, dataDir, out, seed = "0", content;
    };
    auto args = std::make_shared<Args>();
    cmd->add_option("SCRIPT", args->script, "Script file (JSON)")->required()->type_name("FILE");
    cmd->add_option("--data-dir", args->dataDir, "Data directory (default: a fresh temporary one)")
        ->type_name("DIR");
    cmd->add_option("--seed", args->seed, "Seed of the random source, 0 or more (default 0)")->type_name("N");
    cmd->add_option("--out", args->out, "Write the dump here instead of stdout")->type_name("FILE");
    cmd->add_option("--content", args->content, "Content folder (default: ./content, else the source tree's)")
        ->type_name("DIR");
    cmd->callback([args, &exitCode] {
        // Returns nothing, so `return fail(...)` both records the code and leaves the callback. It
        // captures by reference and is meant for use within this call only.
        auto fail = [&](int code, const std::string& text) {
            app::say("script", text);
            exitCode = code;
        };
        zen::ScriptOptions options;
        std::string error;
        // The seed is checked before the script file is read, so a bad seed gives 2 even if the
        // file is missing too.
        if (!app::parseSeed(args->seed, options.seed, error)) return fail(2, error);
        auto text = app::readInputFile(args->script, error);
        if (!text) return fail(1, error);
        options.dataDir = args->dataDir;
        // Only the content root is set here; unlike `play`, this command does not call loadProject
        // itself. It has to precede runScript, which is not passed the folder.
        zen::Assets::setContentRoot(app::contentRootFor(args->content));
        zen::ScriptResult r = zen::runScript(*text, options);
        // The harness's exit code is passed on unchanged. Dropping the prefix avoids saying it
        // twice: "script: bad step" prints as "zentavo script: FILE: bad step".
        if (r.exitCode != 0) return fail(r.exitCode, args->script + ": " + app::withoutScriptPrefix(r.error));
        if (args->out.empty()) {
            std::cout << r.dump << std::flush;
        } else {
            // A view of the dump's bytes, not a copy, so `r` must stay alive and unchanged until
            // the write is done.
            auto bytes = std::span(reinterpret_cast<const uint8_t*>(r.dump.data()), r.dump.size());
            if (!zen::platform_detail::writeAtomically(args->out, bytes, &error))
                return fail(1, "cannot write \"" + args->out + "\": " + error);
        }
        // Reached only when the dump has been printed or written; the failures above have returned
        // with their own codes.
        exitCode = 0;
    });
}

// Its constructor adds setup to the registry during static initialisation. The registry is a
// static inside a function, created on first use, so the order in which the command files
// initialise does not matter.
app::RegisterCommand reg{setup};

}  // namespace
