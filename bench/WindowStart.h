// A real start in a window, as a player's tap pays it: the game run as its own process (SDL's
// video, the window's renderer, the sound device, the project, the scene, its pictures) until it
// says its first frame is on screen. Needs a display (DISPLAY); Xvfb serves.
#pragma once
#include <stdio.h>
#include <stdlib.h>

#include <chrono>
#include <cstdlib>
#include <string>

namespace benchstart {

// Milliseconds from starting `zentavo play --scene SCENE` to its "first frame on screen" line;
// negative (with `why`) when there is no display or the game did not get there.
inline double windowedStartMs(const std::string& scene, std::string& why) {
    if (!std::getenv("DISPLAY")) {
        why = "no display (run under xvfb-run)";
        return -1;
    }
    char dir[] = "/tmp/zen_start_bench_XXXXXX";
    if (!::mkdtemp(dir)) {
        why = "no temporary folder";
        return -1;
    }
    std::string cmd = std::string("'") + ZEN_APP_BIN + "' play --verbose --offline --scene '" + scene +
                      "' --data-dir '" + dir + "' --screenshot-after 0.1 '" + dir + "/shot.png' 2>&1";
    auto start = std::chrono::steady_clock::now();
    FILE* p = ::popen(cmd.c_str(), "r");
    if (!p) {
        why = "cannot start the game";
        return -1;
    }
    double ms = -1;
    char line[1024];
    std::string last;
    while (::fgets(line, sizeof line, p)) {
        if (ms < 0 && std::string(line).find("first frame on screen") != std::string::npos)
            ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        if (std::string(line).find("error") != std::string::npos) last = line;
    }
    ::pclose(p);
    std::system((std::string("rm -rf '") + dir + "'").c_str());
    if (ms < 0) why = "the game showed no first frame: " + last;
    return ms;
}

}  // namespace benchstart
