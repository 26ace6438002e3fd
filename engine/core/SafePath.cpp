/*
 * Decides from the text alone, without touching the disk, whether a name stays inside its folder;
 * the file-name test builds on the path test.
 */
#include "engine/core/SafePath.h"

#include <filesystem>

namespace zen {

bool isSafeRelativePath(std::string_view rel) {
    if (rel.empty() || rel.find('\0') != std::string_view::npos || rel.find('\\') != std::string_view::npos)
        return false;
    const std::filesystem::path p(rel);
    if (p.is_absolute() || p.has_root_name() || p.has_root_directory()) return false;
    // Whole parts are compared: "a..b" passes, "a/../b" does not.
    for (const auto& part : p)
        if (part == "..") return false;
    return true;
}

bool isSafeRelativeFileName(std::string_view rel) {
    if (!isSafeRelativePath(rel)) return false;
    const std::filesystem::path name = std::filesystem::path(rel).filename();
    return !name.empty() && name != ".";
}

}  // namespace zen
