// Running the `zentavo` binary from tests and reading what it wrote.
#pragma once
#include <SDL.h>

#include <string>

namespace frontendtest {

struct Run {
    int exitCode = -1;
    std::string out, err;
};

std::string binary();                            // $ZENTAVO_BIN, else the build's zentavo
std::string sourcePath(const std::string& rel);  // under the source tree
std::string buildPath(const std::string& name);  // a scratch file in the build tree
// Runs `env ... zentavo args` through the shell; `env` is a prefix such as "SDL_VIDEODRIVER=dummy".
Run run(const std::string& args, const std::string& env = "");

// A private X server started for one test (Xvfb -displayfd), stopped on destruction.
class VirtualDisplay {
  public:
    VirtualDisplay(int width, int height);
    ~VirtualDisplay();
    bool ok() const { return display_ >= 0; }
    std::string name() const { return ":" + std::to_string(display_); }
    const std::string& why() const { return why_; }

  private:
    int pid_ = -1, display_ = -1;
    std::string why_;
};

}  // namespace frontendtest
