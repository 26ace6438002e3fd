// Running the `zentavo` binary from tests and reading what it wrote.
#pragma once
#include <string>

namespace zentest {

struct Run {
    int exitCode = -1;
    std::string out, err;
};

std::string binary();                            // $ZENTAVO_BIN (made absolute), else the build's zentavo
std::string sourcePath(const std::string& rel);  // under the source tree
std::string buildPath(const std::string& name);  // a scratch file in the build tree
// Runs `env ... zentavo args` through the shell; `env` is a prefix such as "SDL_VIDEODRIVER=dummy".
Run run(const std::string& args, const std::string& env = "");
// The same with stderr sent into stdout, so `out` holds both in the order they were written.
Run runMerged(const std::string& args, const std::string& env = "");
// The same as run() from the folder `dir`.
Run runIn(const std::string& dir, const std::string& args, const std::string& env = "");

}  // namespace zentest
