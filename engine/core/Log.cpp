/*
 * Escapes text into one printable line, stores it with its level and a time stamp, and echoes it
 * when its level is high enough. Every Log call works on the single LogState that state() returns,
 * so a setter takes effect from the next write. No lock guards that state, so other threads hand
 * their logging to the main thread, for instance through MainThread::post.
 */
#include "engine/core/Log.h"

#include <cstdio>

namespace zen {

namespace {
struct LogState {
    std::vector<LogLine> lines;
    bool echo = true;
    LogLevel echoLevel = LogLevel::Info;
    std::string echoPrefix;
    std::FILE* echoStream = nullptr;
    size_t keep = 0;
    std::function<double()> clock;
};
// A function-local static is built on first use, so logging already works while globals of other
// files are being initialised.
LogState& state() {
    static LogState s;
    return s;
}
}  // namespace

// Copies valid UTF-8 sequences whole and escapes the rest byte by byte. A newline becomes \x0A; a
// backslash already in the text is left as it is.
std::string printable(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    auto hex = [&out](unsigned char c) {
        static const char digits[] = "0123456789ABCDEF";
        out += "\\x";
        out += digits[c >> 4];
        out += digits[c & 15];
    };
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const size_t n = text.size();
    for (size_t i = 0; i < n;) {
        const unsigned char c = p[i];
        if (c < 0x80) {
            if (c < 0x20 || c == 0x7f)
                hex(c);
            else
                out += static_cast<char>(c);
            ++i;
            continue;
        }
        // The length of a well-formed sequence starting here, or 0 (no overlongs, surrogates or
        // code points past U+10FFFF).
        size_t len = 0;
        // C0 and C1 could only begin overlong forms, and 80 to BF are continuation bytes, so none
        // of these may start a sequence.
        if (c >= 0xC2 && c <= 0xDF)
            len = 2;
        else if (c >= 0xE0 && c <= 0xEF)
            len = 3;
        else if (c >= 0xF0 && c <= 0xF4)
            len = 4;
        // The length test comes first because the loop below reads up to p[i + len - 1]; a
        // sequence cut off by the end of the text is escaped instead.
        bool ok = len > 0 && i + len <= n;
        for (size_t k = 1; ok && k < len; ++k) ok = (p[i + k] & 0xC0) == 0x80;
        // E0 80 80 would encode a value below U+0800, and ED A0 80 would be the surrogate U+D800.
        if (ok && len == 3) ok = !(c == 0xE0 && p[i + 1] < 0xA0) && !(c == 0xED && p[i + 1] >= 0xA0);
        // F0 80 would start a value below U+10000, and F4 90 would start U+110000.
        if (ok && len == 4) ok = !(c == 0xF0 && p[i + 1] < 0x90) && !(c == 0xF4 && p[i + 1] >= 0x90);
        if (!ok) {
            // Only one byte is consumed, so decoding resumes at the very next one: C3 followed by
            // "(" gives \xC3 and then a plain "(".
            hex(c);
            ++i;
            continue;
        }
        out.append(text.substr(i, len));
        i += len;
    }
    return out;
}

void Log::write(LogLevel level, std::string_view raw) {
    const std::string text = printable(raw);
    auto& s = state();
    double t = s.clock ? s.clock() : 0.0;
    // Dropping the older half at twice the limit keeps each line's cost constant.
    if (s.keep > 0 && s.lines.size() >= 2 * s.keep)
        s.lines.erase(s.lines.begin(),
                      s.lines.begin() + static_cast<std::ptrdiff_t>(s.lines.size() - s.keep + 1));
    // With keep = 1000 and 2000 lines stored, the erase drops 1001 and leaves 999, so this push
    // makes exactly 1000.
    s.lines.push_back({t, level, text});
    if (s.echo && level >= s.echoLevel) {
        const char* prefix = level == LogLevel::Error     ? "error: "
                             : level == LogLevel::Warning ? "warning: "
                                                          : "";
        std::fprintf(s.echoStream ? s.echoStream : stderr, "%s%s%.*s\n", s.echoPrefix.c_str(), prefix,
                     static_cast<int>(text.size()), text.data());
    }
}

// Returns the live vector: a later write or clear can invalidate iterators and element references
// taken from it.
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
void Log::setEchoStream(std::FILE* stream) {
    state().echoStream = stream;
}
void Log::setEchoPrefix(std::string prefix) {
    state().echoPrefix = std::move(prefix);
}
// Trims nothing by itself; surplus lines go at the next write that finds at least twice the limit.
void Log::keepRecent(size_t lines) {
    state().keep = lines;
}
void Log::setClock(std::function<double()> clock) {
    state().clock = std::move(clock);
}

// Searches the escaped text, so a needle holding a raw newline never matches. An empty needle
// matches as soon as one line is kept.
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
