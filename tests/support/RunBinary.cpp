/*
 * Starts the binary through the shell with its output redirected to scratch files, then reads them
 * back beside the exit code. The three public run functions differ only in the folder and stderr
 * handling they pass to runWith(), which waits for the command to end.
 */
#include "tests/support/RunBinary.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace zentest {

std::string binary() {
    // An empty variable counts as unset.
    const char* b = std::getenv("ZENTAVO_BIN");
    // absolute, so that a run from another folder finds it too
    return b && *b ? std::filesystem::absolute(b).string() : std::string(ZEN_BINARY_DIR) + "/zentavo";
}

std::string sourcePath(const std::string& rel) {
    return std::string(ZEN_SOURCE_DIR) + "/" + rel;
}

std::string buildPath(const std::string& name) {
    return std::string(ZEN_BINARY_DIR) + "/" + name;
}

namespace {
std::string slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

Run runWith(const std::string& dir, const std::string& args, const std::string& env, bool merged) {
    static int counter = 0;
    std::string base =
        buildPath("frontend_run_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
    // The redirections open after the cd, so base has to be absolute. A failed cd skips the binary
    // and leaves out empty. 2>&1 follows the stdout redirection because it copies where stdout
    // points at that moment.
    std::string cmd = (dir.empty() ? "" : "cd '" + dir + "' && ") + "env " + env + " '" + binary() + "' " +
                      args + " >" + base + ".out " + (merged ? std::string("2>&1") : "2>" + base + ".err");
    int status = std::system(cmd.c_str());
    Run r;
    // A normal exit with code 2 gives 2; a shell killed by a signal gives -1.
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.out = slurp(base + ".out");
    std::remove((base + ".out").c_str());
    if (!merged) {
        r.err = slurp(base + ".err");
        std::remove((base + ".err").c_str());
    }
    return r;
}
}  // namespace

Run run(const std::string& args, const std::string& env) {
    return runWith("", args, env, false);
}

Run runMerged(const std::string& args, const std::string& env) {
    return runWith("", args, env, true);
}

Run runIn(const std::string& dir, const std::string& args, const std::string& env) {
    return runWith(dir, args, env, false);
}

}  // namespace zentest
