/*
 * Hands window tests a fresh scratch path and a private X server. The constructor finds Xvfb,
 * forks it and waits for its display number on a pipe. display_ is set only once that number has
 * arrived, so each early return leaves it at -1, with the reason in why_.
 */
#include "tests/frontend/FrontendRun.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/support/TempDir.h"

namespace frontendtest {

std::string scratch(const std::string& name) {
    static zentest::TempDir dir("frontend");
    std::filesystem::path p = dir / name;
    // Clears what an earlier call with the same name left behind, so a name can be used again.
    std::filesystem::remove_all(p);
    return p.string();
}

VirtualDisplay::VirtualDisplay(int width, int height) {
    std::string xvfb;
    for (const char* dir : {"/usr/bin/", "/usr/local/bin/"})
        if (::access((std::string(dir) + "Xvfb").c_str(), X_OK) == 0) xvfb = std::string(dir) + "Xvfb";
    if (xvfb.empty()) {
        why_ = "Xvfb is not installed";
        return;
    }
    int fds[2];
    if (::pipe(fds) != 0) {
        why_ = "no pipe";
        return;
    }
    std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
    pid_ = ::fork();
    if (pid_ == 0) {
        ::close(fds[0]);
        int devnull = ::open("/dev/null", O_WRONLY);
        ::dup2(devnull, 2);
        std::string fd = std::to_string(fds[1]);
        // The server picks a free display number and writes it to the pipe.
        ::execl(xvfb.c_str(), "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen.c_str(), "-nolisten",
                "tcp", "-noreset", static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(fds[1]);
    // The parent has closed its write end by now, so a server that exits early ends the read at
    // once instead of costing the 10 s wait.
    std::string number;
    pollfd p{fds[0], POLLIN, 0};
    char c;
    while (::poll(&p, 1, 10000) > 0 && ::read(fds[0], &c, 1) == 1 && c != '\n') number += c;
    ::close(fds[0]);
    if (number.empty()) {
        why_ = "Xvfb did not start";
        return;
    }
    display_ = std::atoi(number.c_str());
}

VirtualDisplay::~VirtualDisplay() {
    if (pid_ > 0) {
        ::kill(pid_, SIGTERM);
        ::waitpid(pid_, nullptr, 0);
    }
}

}  // namespace frontendtest
