/*
 * Turns command-line text into what a run needs: a content folder, a window size, a loaded project
 * and a scene index. Steps that can fail say so in their return value and leave the reason in
 * `error` for the caller to print. loadProject has to succeed before resolveScene, which looks the
 * scene up in the shared Runtime's build list.
 */
#include "app/GameSetup.h"

#include <charconv>
#include <filesystem>

#include "engine/core/Assets.h"
#include "engine/scene/Project.h"
#include "engine/scene/Runtime.h"

namespace app {

std::string contentRootFor(const std::string& option) {
    if (!option.empty()) return option;
    std::error_code ec;
    if (std::filesystem::is_regular_file("content/project.json", ec)) return "content";
    return std::string(ZEN_SOURCE_DIR) + "/content";
}

int parseSize(const std::string& text, int& width, int& height, std::string& error) {
    error = "--size must be WxH in pixels (like 1280x720), not \"" + text + "\"";
    size_t x = text.find('x');
    // Both sides must have text: "x720" has its x at 0, and "1280x" has nothing after it. In
    // "1280x720" x is 4, so the sides are characters 0 to 3 and 5 to 7.
    if (x == std::string::npos || x == 0 || x + 1 >= text.size()) return 2;
    auto number = [](const char* a, const char* b, long& out) {
        auto [end, ec] = std::from_chars(a, b, out);
        // from_chars stops without an error at the first character that is no digit, so the end is
        // compared too; otherwise "720px" would pass as 720.
        return ec == std::errc() && end == b;
    };
    const char* s = text.data();
    long w = 0, h = 0;
    if (!number(s, s + x, w) || !number(s + x + 1, s + text.size(), h)) return 2;
    // "0x720" and "-5x720" parse as numbers and are refused here. The range also keeps the casts
    // to int below from losing anything.
    if (w < 1 || h < 1 || w > 16384 || h > 16384) {
        error = "cannot use the size " + text + ": each side must be 1 to 16384 pixels";
        return 1;
    }
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    error.clear();
    return 0;
}

bool loadProject(const std::string& contentRoot, std::string& error) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(std::filesystem::path(contentRoot) / "project.json", ec)) {
        error = "no project.json in the content folder \"" + contentRoot + "\"";
        return false;
    }
    zen::Assets::setContentRoot(contentRoot);
    if (!zen::Project::load(contentRoot, error)) {
        // Several problems come one a line; the caller prints a single line.
        for (auto& c : error)
            if (c == '\n') c = ';';
        return false;
    }
    return true;
}

int resolveScene(const std::string& nameOrIndex, std::string& error) {
    zen::Runtime& rt = zen::Runtime::get();
    int count = static_cast<int>(rt.buildList.size());
    int index = -1;
    auto [end, ec] = std::from_chars(nameOrIndex.data(), nameOrIndex.data() + nameOrIndex.size(), index);
    // Text that is a number to its last character is an index and is never tried as a name; "2nd"
    // stops at the n and is looked up by name.
    if (!nameOrIndex.empty() && ec == std::errc() && end == nameOrIndex.data() + nameOrIndex.size()) {
        if (index >= 0 && index < count) return index;
        error =
            "no scene at build index " + nameOrIndex + " (the build list has " + std::to_string(count) + ")";
        return -1;
    }
    index = rt.sceneIndexOf(nameOrIndex);
    if (index >= 0) return index;
    std::string names;
    for (auto& e : rt.buildList) names += (names.empty() ? "" : ", ") + e.name;
    error = "no scene named \"" + nameOrIndex + "\" in the build list (" + names + ")";
    return -1;
}

}  // namespace app
