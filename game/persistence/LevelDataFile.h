// The scene's save file: where it lives, and saving and loading a whole record.
#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/persistence/LevelDataReader.h"
#include "game/persistence/MyLevelData.h"

// "<scene name>.dat" directly in `dataDir`. Empty when the name could lead outside the directory
// (a path separator, a NUL byte or "..") or is empty; `error` then says why.
std::optional<std::filesystem::path> levelFilePath(const std::filesystem::path& dataDir,
                                                   std::string_view sceneName, std::string* error = nullptr);

// Writes the record so that the file always holds the old record or the new one, even if the app
// ends mid-write. Logs and returns false on failure, leaving the old file as it was.
bool saveLevelFile(const std::filesystem::path& path, const MyLevelData& record,
                   std::string* error = nullptr);

// The same with only the record's bytes made now: the write and its flushes go to the background
// writer when it is on (PendingWrites), one save after another; a failure is logged when known.
void queueLevelFile(const std::filesystem::path& path, const MyLevelData& record);

// Reads the whole file and then the record; the file is closed before this returns. `bytes`, if
// given, receives what was read (empty when the file could not be read). `logFailure` false
// leaves the reporting of a failure to the caller.
LevelReadResult loadLevelFile(const std::filesystem::path& path, std::vector<uint8_t>* bytes = nullptr,
                              bool logFailure = true);

// Save files larger than this are refused unread: a real scene's file is a few hundred kilobytes.
constexpr std::uintmax_t kMaxLevelFileBytes = 16u << 20;
