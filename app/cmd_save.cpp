// `zentavo save dump FILE.dat` and `zentavo save build RECORD.json OUT.dat`: support work on
// scene save files.
#include <iostream>

#include "app/Command.h"
#include "engine/core/Log.h"
#include "game/persistence/SaveTool.h"

namespace {

void setup(CLI::App& root, int& exitCode) {
    auto* save = root.add_subcommand("save", "Inspect or write a scene save file");
    save->require_subcommand(1);

    auto* dump = save->add_subcommand("dump", "Print a scene save file as JSON");
    static std::string dumpFile;
    dump->add_option("FILE", dumpFile, "The .dat file")->required();
    dump->callback([&exitCode] {
        zen::Log::setEcho(false);  // the reason goes to stderr once, from the tool
        exitCode = SaveTool::dump(dumpFile, std::cout, std::cerr);
    });

    auto* build = save->add_subcommand("build", "Write a scene save file from JSON");
    static std::string jsonFile, outFile;
    build->add_option("RECORD", jsonFile, "The record as JSON")->required();
    build->add_option("OUT", outFile, "The .dat file to write")->required();
    build->callback([&exitCode] {
        zen::Log::setEcho(false);
        exitCode = SaveTool::build(jsonFile, outFile, std::cerr);
    });
}

const app::RegisterCommand reg(setup);

}  // namespace
