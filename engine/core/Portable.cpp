#include "engine/core/Portable.h"

#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace zen {

namespace portable {

std::string floatTextByPrintf(float f) {
    char buf[48];
    // The fewest significant digits that read back as the same value (9 always do).
    for (int digits = 1; digits <= 9; ++digits) {
        std::snprintf(buf, sizeof buf, "%.*g", digits, static_cast<double>(f));
        if (std::strtof(buf, nullptr) == f) break;
    }
    return buf;
}

bool parseFloatByStrtof(std::string_view text, float& out) {
    // strtof also takes leading spaces, a '+' and hex, which the library's reading does not.
    std::string_view digits = text.substr(text.starts_with('-') ? 1 : 0);
    if (digits.empty() || text.size() > 400) return false;
    const char c = digits[0];
    if (!(std::isdigit(static_cast<unsigned char>(c)) || c == '.' || c == 'n' || c == 'N' || c == 'i' ||
          c == 'I'))
        return false;
    if (digits.size() > 1 && c == '0' && (digits[1] == 'x' || digits[1] == 'X')) return false;
    std::string copy(text);
    char* end = nullptr;
    errno = 0;
    float v = std::strtof(copy.c_str(), &end);
    if (end != copy.c_str() + copy.size()) return false;
    if (errno == ERANGE && (v == 0 || std::isinf(v))) return false;  // out of a float's range
    out = v;
    return true;
}

}  // namespace portable

std::string floatText(float f) {
#if defined(__cpp_lib_to_chars)
    char buf[48];
    auto r = std::to_chars(buf, buf + sizeof buf, f);
    return std::string(buf, r.ptr);
#else
    return portable::floatTextByPrintf(f);
#endif
}

bool parseFloat(std::string_view text, float& out) {
#if defined(__cpp_lib_to_chars)
    auto r = std::from_chars(text.data(), text.data() + text.size(), out);
    return r.ec == std::errc() && r.ptr == text.data() + text.size();
#else
    return portable::parseFloatByStrtof(text, out);
#endif
}

}  // namespace zen
