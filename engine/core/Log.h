// The log: every line goes to stderr (unless muted, or below the echo level) and is kept in
// memory with the game time at which it was written, for tests and the automation dump. A long
// run (the windowed game) keeps only the most recent lines.
#pragma once
#include <cstdio>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace zen {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
    double time;  // game time in seconds when written
    LogLevel level;
    std::string text;
};

// `text` with raw control characters and bytes that are not UTF-8 written as \xHH, so a line
// that quotes hostile input (a name in a save file, bytes of a script) stays one readable line.
std::string printable(std::string_view text);

class Log {
  public:
    static void info(std::string_view text) { write(LogLevel::Info, text); }
    static void warning(std::string_view text) { write(LogLevel::Warning, text); }
    static void error(std::string_view text) { write(LogLevel::Error, text); }
    static void write(LogLevel level, std::string_view text);

    static const std::vector<LogLine>& lines();
    static void clear();
    // Echo to stderr (default on; tests and the harness turn it off).
    static void setEcho(bool on);
    // Lines below `minimum` are kept but not echoed (default: every line is echoed).
    static void setEchoLevel(LogLevel minimum);
    // Where echoed lines go (null: stderr). A copy of stderr's descriptor keeps the log in the
    // terminal while another thread has stderr itself pointed elsewhere.
    static void setEchoStream(std::FILE* stream);
    // Put before every echoed line, e.g. "zentavo play: ".
    static void setEchoPrefix(std::string prefix);
    // Keep at least the last `lines` lines and at most twice as many (0: keep every line).
    static void keepRecent(size_t lines);
    // What a long run (the windowed game) keeps.
    static constexpr size_t kLongRunLines = 1000;
    // Where the time stamp comes from (the runtime's game clock once it exists).
    static void setClock(std::function<double()> clock);
    // True if some kept line contains `needle` (handy in tests).
    static bool contains(std::string_view needle);
    static size_t count(std::string_view exactText);
};

}  // namespace zen
