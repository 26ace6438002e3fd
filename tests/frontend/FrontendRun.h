// A virtual display for window tests; running the binary is tests/support/RunBinary.h.
#pragma once
#include <SDL.h>

#include <string>

#include "tests/support/RunBinary.h"

namespace frontendtest {

using zentest::binary;
using zentest::buildPath;
using zentest::Run;
using zentest::run;
using zentest::sourcePath;

// A path in this program's own scratch folder (removed when the program ends), nothing there yet.
std::string scratch(const std::string& name);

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
