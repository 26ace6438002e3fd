// `zentavo save dump FILE.dat` and `zentavo save build RECORD.json OUT.dat`: support work on
// scene save files.
#include <iostream>
#include <sstream>

#include "app/Command.h"
#include "app/Messages.h"
#include "engine/core/Log.h"
#include "game/persistence/SaveTool.h"

namespace {

// The tool's reasons, each as a line of the command.
void sayEach(const std::string& text) {
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) app::say("save", line);
}

void setup(CLI::App& root, int& exitCode) {
    auto* save = root.add_subcommand("save", "Inspect or write a scene save file");
    save->require_subcommand(1);

    auto* dump = save->add_subcommand("dump", "Print a scene save file as JSON");
    static std::string dumpFile;
    dump->add_option("FILE", dumpFile, "The .dat file")->required()->type_name("FILE.dat");
    dump->callback([&exitCode] {
        zen::Log::setEcho(false);  // the reason goes to stderr once, from the tool
        std::ostringstream err;
        exitCode = SaveTool::dump(dumpFile, std::cout, err);
        sayEach(err.str());
    });

    auto* build = save->add_subcommand("build", "Write a scene save file from JSON");
    static std::string jsonFile, outFile;
    build->add_option("RECORD", jsonFile, "The record as JSON")->required()->type_name("RECORD.json");
    build->add_option("OUT", outFile, "The .dat file to write")->required()->type_name("OUT.dat");
    build->callback([&exitCode] {
        zen::Log::setEcho(false);
        std::ostringstream err;
        exitCode = SaveTool::build(jsonFile, outFile, err);
        sayEach(err.str());
    });
}

const app::RegisterCommand reg(setup);

}  // namespace
