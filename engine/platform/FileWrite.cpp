/*
 * Forwards file replacement to writeFileAtomically and recognises the temporary names such writes
 * leave behind.
 */
#include "engine/platform/FileWrite.h"

#include <cctype>

#include "engine/platform/AtomicFile.h"

namespace zen::platform_detail {

bool writeAtomically(const std::filesystem::path& path, std::span<const uint8_t> bytes, std::string* error,
                     unsigned newFileMode) {
    return writeFileAtomically(path, bytes, error, newFileMode);
}

bool isTemporaryFileName(const std::string& n) {
    // "." + at least one character of the name + ".tmp" + mkstemp's six letters or digits.
    constexpr size_t kSuffix = 4 + 6;
    // The shortest match has 12 characters: ".a.tmpX1y2Z3" has its suffix at index 2, while
    // ".tmpX1y2Z3" has 10 and is refused for lacking a name.
    if (n.size() < 1 + 1 + kSuffix || n[0] != '.') return false;
    const size_t at = n.size() - kSuffix;
    if (n.compare(at, 4, ".tmp") != 0) return false;
    for (size_t i = at + 4; i < n.size(); ++i)
        if (!std::isalnum(static_cast<unsigned char>(n[i]))) return false;
    return true;
}

}  // namespace zen::platform_detail
