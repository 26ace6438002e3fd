// The log: every line goes to stderr (unless muted) and is kept in memory with the game time
// at which it was written, for tests and the automation dump.
#pragma once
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
    // Where the time stamp comes from (the runtime's game clock once it exists).
    static void setClock(std::function<double()> clock);
    // True if some kept line contains `needle` (handy in tests).
    static bool contains(std::string_view needle);
    static size_t count(std::string_view exactText);
};

}  // namespace zen
