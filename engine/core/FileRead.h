// Files that come from outside the program (content, scripts, saved records, settings): read
// whole up to a size bound, and never from a FIFO, a device or a folder (opening those can block
// or never end). The binary save files are read here; JSON files through engine/core/JsonRead.h,
// which builds on this.
//
//   FileError error;
//   auto bytes = readFileBounded(path, 1u << 20, error);
//   if (!bytes) Log::error(path.string() + ": " + error.message());  // "no such file", ...
#pragma once
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

namespace zen {

struct FileError {
    enum class Kind { None, Missing, NotAFile, Symlink, TooLarge, Unreadable };
    Kind kind = Kind::None;
    size_t limit = 0;    // the size bound (TooLarge)
    std::string reason;  // the system's reason (Unreadable)

    explicit operator bool() const { return kind != Kind::None; }
    // "no such file", "cannot read file: not a regular file", "cannot read file: a symbolic
    // link", "file larger than 16 MiB", "cannot read file: Permission denied".
    std::string message() const;
};

// The whole of a regular file of at most `maxBytes` bytes; nullopt and `error` otherwise. A file
// that grows past the bound while it is read is refused too. With `followSymlinks` false a
// symbolic link is refused instead of read.
std::optional<std::string> readFileBounded(const std::filesystem::path& path, size_t maxBytes,
                                           FileError& error, bool followSymlinks = true);

// The first `maxBytes` of a regular file (all of a shorter one), for probing a header.
std::optional<std::string> readFileHead(const std::filesystem::path& path, size_t maxBytes, FileError& error);

// "16 MiB", "64 KiB", "1000 bytes".
std::string byteSizeText(size_t bytes);

}  // namespace zen
