#include <iostream>
#include <string_view>
#include <vector>

#include "app/Command.h"
#include "engine/backend/CurlWebRequests.h"
#include "engine/harness/Harness.h"
#include "sdk/desktop/DesktopSdk.h"

namespace app {
std::vector<CommandSetup>& commandRegistry() {
    static std::vector<CommandSetup> all;
    return all;
}
}  // namespace app

int main(int argc, char** argv) {
    // The SDKs the game reaches on this platform: the desktop stand-ins.
    sdkdesktop::installDesktopSdks();
    zen::harnessHooks().onlineWebRequests = [] { return std::make_unique<zen::CurlWebRequests>(); };
    CLI::App root{"Zentavo: a make-believe play game for young children"};
    root.require_subcommand(0, 1);
    int exitCode = 0;
    for (auto setup : app::commandRegistry()) setup(root, exitCode);
    // `zentavo` alone, or with only options (`zentavo --fullscreen`), plays.
    std::vector<char*> args(argv, argv + argc);
    static char playName[] = "play";
    if (argc < 2 || (argv[1][0] == '-' && std::string_view(argv[1]) != "-h" &&
                     std::string_view(argv[1]) != "--help" && std::string_view(argv[1]) != "--help-all"))
        args.insert(args.begin() + 1, playName);
    try {
        root.parse(static_cast<int>(args.size()), args.data());
    } catch (const CLI::ParseError& e) {
        return root.exit(e) == 0 ? 0 : 2;
    }
    return exitCode;
}
