// How every command talks to the person at the terminal: one line per message, starting with
// "zentavo <command>: ", and one wording for files that are missing or cannot be read.
#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace app {

constexpr const char* kVersion = "0.1.0";

// Prints "zentavo <command>: <text>" on stderr.
void say(std::string_view command, std::string_view text);

// The whole of a file named on the command line (a regular file of at most 64 MiB); nullopt with
// "FILE: no such file", "FILE: cannot read file: ..." or "FILE: file larger than 64 MiB" in `error`.
constexpr size_t kMaxInputFileBytes = 64u << 20;
std::optional<std::string> readInputFile(const std::string& path, std::string& error);

// A harness or loader line without its leading "script: " (the command names the file instead).
std::string withoutScriptPrefix(std::string line);

// Prints the error lines the log holds from `firstLine` on, then "the scene "NAME" could not be
// loaded", each as a line of `command`: what `play` and `shot` say when a scene fails to load.
void reportSceneLoadFailure(std::string_view command, const std::string& sceneName, size_t firstLine);

// For --out: the name must end in .png (any case).
bool hasPngExtension(const std::string& path);

// --seed N: a whole number from 0 to 2^64-1; false (and a reason) for anything else, "-1" too.
bool parseSeed(const std::string& text, uint64_t& seed, std::string& error);

}  // namespace app
