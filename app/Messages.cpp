/*
 * Prints the commands' messages on stderr and vets the text and files a user passes in. The
 * checking functions print nothing themselves: they hand back a result, some with a reason in
 * `error`, and the command decides on the exit code and calls say.
 */
#include "app/Messages.h"

#include <charconv>
#include <cstdint>
#include <filesystem>
#include <iostream>

#include "engine/core/FileRead.h"
#include "engine/core/Log.h"

namespace app {

void say(std::string_view command, std::string_view text) {
    std::cerr << "zentavo " << command << ": " << zen::printable(text) << "\n" << std::flush;
}

std::optional<std::string> readInputFile(const std::string& path, std::string& error) {
    zen::FileError why;
    auto text = zen::readFileBounded(path, kMaxInputFileBytes, why);
    if (!text) error = path + ": " + why.message();
    return text;
}

std::string withoutScriptPrefix(std::string line) {
    constexpr std::string_view prefix = "script: ";
    if (line.starts_with(prefix)) line.erase(0, prefix.size());
    return line;
}

void reportSceneLoadFailure(std::string_view command, const std::string& sceneName, size_t firstLine) {
    const auto& lines = zen::Log::lines();
    // A `firstLine` at or past the end of the log skips the loop, leaving just the closing line.
    for (size_t i = firstLine; i < lines.size(); ++i)
        if (lines[i].level == zen::LogLevel::Error) say(command, lines[i].text);
    say(command, "the scene \"" + sceneName + "\" could not be loaded");
}

bool hasPngExtension(const std::string& path) {
    std::string ext = std::filesystem::path(path).extension().string();
    // tolower is undefined for negative values, which a plain char can hold in a non-ASCII name,
    // hence the cast to unsigned char first.
    for (auto& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return ext == ".png";
}

bool parseSeed(const std::string& text, uint64_t& seed, std::string& error) {
    // `seed` can change even when the text is refused: "12x" stores 12 and then fails the end
    // test. Go by the return value.
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), seed);
    if (text.empty() || text[0] == '-' || text[0] == '+' || ec != std::errc() ||
        end != text.data() + text.size()) {
        error = "--seed must be a whole number from 0 to 18446744073709551615, not \"" + text + "\"";
        return false;
    }
    return true;
}

}  // namespace app
