/*
 * Builds a scene's file path and moves whole MyLevelData records to and from disk. Both ways of
 * saving turn the record into bytes first and differ in who writes them: saveLevelFile does it
 * before returning, queueLevelFile hands the bytes to PendingWrites. loadLevelFile waits for those
 * queued writes, reads the file with a size limit and lets readLevelData parse it.
 */
#include "game/persistence/LevelDataFile.h"

#include <stdexcept>
#include <system_error>
#include <vector>

#include "engine/core/FileRead.h"
#include "engine/core/Log.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/PendingWrites.h"
#include "game/persistence/LevelDataWriter.h"

std::optional<std::filesystem::path> levelFilePath(const std::filesystem::path& dataDir,
                                                   std::string_view sceneName, std::string* error) {
    const char* why = nullptr;
    // The explicit length 3 keeps the NUL in the set of refused characters; without it the
    // string_view would end before the NUL. The ".." test also refuses names such as "a..b".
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
    // An exception thrown while the bytes are made ends in the same log line and false result as a
    // failed write.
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

void queueLevelFile(const std::filesystem::path& path, const MyLevelData& record) {
    std::vector<uint8_t> bytes;
    try {
        bytes = writeLevelData(record);
    } catch (const std::exception& e) {
        zen::Log::error("Cannot save scene file " + path.string() + ": " + e.what());
        return;
    }
    // The callback can run after this function has returned, so it holds its own copy of the path.
    zen::PendingWrites::write(path, std::move(bytes), 0600, [path](bool ok, const std::string& why) {
        if (!ok) zen::Log::error("Cannot save scene file " + path.string() + ": " + why);
    });
}

LevelReadResult loadLevelFile(const std::filesystem::path& path, std::vector<uint8_t>* keep,
                              bool logFailure) {
    zen::PendingWrites::waitForPending();  // a save still on its way is what the file will hold
    LevelReadResult r;
    auto failed = [&](std::string why) {
        r.error = std::move(why);
        if (logFailure) zen::Log::error("Cannot read scene file " + path.string() + ": " + r.error);
        return r;
    };
    zen::FileError readError;
    const auto text = zen::readFileBounded(path, kMaxLevelFileBytes, readError);
    if (!text)
        return failed(readError.kind == zen::FileError::Kind::TooLarge
                          ? readError.message() + ", too large for a scene file"
                          : readError.message());
    std::vector<uint8_t> bytes(text->begin(), text->end());
    r = readLevelData(bytes);
    // The bytes are handed over after parsing, because the move empties them, but before the
    // result is checked, so the caller also gets the bytes of a file that would not parse.
    if (keep) *keep = std::move(bytes);
    if (!r.ok()) return failed(r.error);
    return r;
}
