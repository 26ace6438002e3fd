#include <iostream>

#include "app/Command.h"

namespace app {
std::vector<CommandSetup>& commandRegistry() {
    static std::vector<CommandSetup> all;
    return all;
}
}  // namespace app

int main(int argc, char** argv) {
    CLI::App root{"Zentavo: a make-believe play game for young children"};
    root.require_subcommand(0, 1);
    int exitCode = 0;
    for (auto setup : app::commandRegistry()) setup(root, exitCode);
    try {
        root.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        return root.exit(e) == 0 ? 0 : 2;
    }
    return exitCode;
}
