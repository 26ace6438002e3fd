// Each subcommand of `zentavo` registers itself from its own file, so adding one touches no other.
#pragma once
#include <CLI/CLI.hpp>
#include <functional>
#include <vector>

namespace app {

// Adds a subcommand to `root`. When that subcommand is chosen, CLI11 runs its callback, which
// stores the process exit code in `exitCode`.
using CommandSetup = void (*)(CLI::App& root, int& exitCode);

std::vector<CommandSetup>& commandRegistry();

struct RegisterCommand {
    explicit RegisterCommand(CommandSetup f) { commandRegistry().push_back(f); }
};

}  // namespace app
