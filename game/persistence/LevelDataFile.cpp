#include "game/persistence/LevelDataFile.h"

#include <fstream>
#include <stdexcept>
#include <system_error>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/AtomicFile.h"
#include "game/persistence/LevelDataWriter.h"

std::optional<std::filesystem::path> levelFilePath(const std::filesystem::path& dataDir,
                                                   std::string_view sceneName, std::string* error) {
    const char* why = nullptr;
    if (sceneName.empty())
        why = "empty scene name";
    else if (sceneName.find_first_of(std::string_view("/\\\0", 3)) != std::string_view::npos)
        why = "scene name contains a path separator";
    else if (sceneName.find("..") != std::string_view::npos)
        why = "scene name contains \"..\"";
    if (why) {
        if (error) *error = std::string(why) + ": '" + std::string(sceneName) + "'";
        return std::nullopt;
    }
    return dataDir / (std::string(sceneName) + ".dat");
}

bool saveLevelFile(const std::filesystem::path& path, const MyLevelData& record, std::string* error) {
    std::string why;
    bool ok = false;
    try {
        const std::vector<uint8_t> bytes = writeLevelData(record);
        ok = zen::writeFileAtomically(path, bytes, &why, 0600);  // the player's own file
    } catch (const std::exception& e) {
        why = e.what();
    }
    if (!ok) {
        zen::Log::error("Cannot save scene file " + path.string() + ": " + why);
        if (error) *error = why;
    }
    return ok;
}

LevelReadResult loadLevelFile(const std::filesystem::path& path, std::vector<uint8_t>* keep,
                              bool logFailure) {
    LevelReadResult r;
    auto failed = [&](std::string why) {
        r.error = std::move(why);
        if (logFailure) zen::Log::error("Cannot read scene file " + path.string() + ": " + r.error);
        return r;
    };
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(path, ec);
    if (ec) return failed(ec.message());
    if (size > kMaxLevelFileBytes)
        return failed("file is " + std::to_string(size) + " bytes, too large for a scene file");
    std::vector<uint8_t> bytes(static_cast<size_t>(size));
    {
        std::ifstream in(path, std::ios::binary);
        if (!in) return failed("cannot open the file");
        in.read(reinterpret_cast<char*>(bytes.data()), std::streamsize(bytes.size()));
        if (in.gcount() != std::streamsize(bytes.size())) return failed("cannot read the whole file");
    }
    r = readLevelData(bytes);
    if (keep) *keep = std::move(bytes);
    if (!r.ok()) return failed(r.error);
    return r;
}
