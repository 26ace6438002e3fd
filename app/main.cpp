#include <iostream>
#include <string_view>
#include <vector>

#include "app/Command.h"
#include "app/Messages.h"
#include "engine/backend/Host.h"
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
    // Links, the data folder and web requests of this platform.
    zen::installPlatformServices();
    CLI::App root{"Zentavo: a make-believe play game for young children"};
    root.require_subcommand(0, 1);
    root.set_version_flag("--version", std::string("zentavo ") + app::kVersion, "Print the version and exit");
    int exitCode = 0;
    for (auto setup : app::commandRegistry()) setup(root, exitCode);
    // `zentavo` alone, or with only options (`zentavo --fullscreen`), plays.
    std::vector<char*> args(argv, argv + argc);
    static char playName[] = "play";
    auto isRootFlag = [](std::string_view a) {
        return a == "-h" || a == "--help" || a == "--help-all" || a == "--version";
    };
    if (argc < 2 || (argv[1][0] == '-' && !isRootFlag(argv[1]))) args.insert(args.begin() + 1, playName);
    try {
        root.parse(static_cast<int>(args.size()), args.data());
    } catch (const CLI::CallForHelp& e) {
        return root.exit(e);
    } catch (const CLI::CallForAllHelp& e) {
        return root.exit(e);
    } catch (const CLI::CallForVersion& e) {
        return root.exit(e);
    } catch (const CLI::ParseError& e) {
        // One line, in the style of every other message: "zentavo <command>: ...".
        std::string command;
        if (args.size() > 1)
            for (CLI::App* sub : root.get_subcommands([](CLI::App*) { return true; }))
                if (sub->get_name() == args[1]) command = sub->get_name();
        std::string what = e.what();
        while (!what.empty() && (what.back() == '\n' || what.back() == ' ')) what.pop_back();
        std::cerr << "zentavo" << (command.empty() ? "" : " " + command) << ": " << what << " (see `zentavo "
                  << (command.empty() ? "" : command + " ") << "--help`)\n";
        return 2;
    }
    return exitCode;
}
