#include "engine/core/Log.h"

#include <cstdio>

namespace zen {

namespace {
struct LogState {
    std::vector<LogLine> lines;
    bool echo = true;
    LogLevel echoLevel = LogLevel::Info;
    std::string echoPrefix;
    size_t keep = 0;
    std::function<double()> clock;
};
LogState& state() {
    static LogState s;
    return s;
}
}  // namespace

void Log::write(LogLevel level, std::string_view text) {
    auto& s = state();
    double t = s.clock ? s.clock() : 0.0;
    // Dropping the older half at twice the limit keeps each line's cost constant.
    if (s.keep > 0 && s.lines.size() >= 2 * s.keep)
        s.lines.erase(s.lines.begin(),
                      s.lines.begin() + static_cast<std::ptrdiff_t>(s.lines.size() - s.keep + 1));
    s.lines.push_back({t, level, std::string(text)});
    if (s.echo && level >= s.echoLevel) {
        const char* prefix = level == LogLevel::Error     ? "error: "
                             : level == LogLevel::Warning ? "warning: "
                                                          : "";
        std::fprintf(stderr, "%s%s%.*s\n", s.echoPrefix.c_str(), prefix, static_cast<int>(text.size()),
                     text.data());
    }
}

const std::vector<LogLine>& Log::lines() {
    return state().lines;
}
void Log::clear() {
    state().lines.clear();
}
void Log::setEcho(bool on) {
    state().echo = on;
}
void Log::setEchoLevel(LogLevel minimum) {
    state().echoLevel = minimum;
}
void Log::setEchoPrefix(std::string prefix) {
    state().echoPrefix = std::move(prefix);
}
void Log::keepRecent(size_t lines) {
    state().keep = lines;
}
void Log::setClock(std::function<double()> clock) {
    state().clock = std::move(clock);
}

bool Log::contains(std::string_view needle) {
    for (auto& l : state().lines)
        if (l.text.find(needle) != std::string::npos) return true;
    return false;
}

size_t Log::count(std::string_view exactText) {
    size_t n = 0;
    for (auto& l : state().lines)
        if (l.text == exactText) ++n;
    return n;
}

}  // namespace zen
