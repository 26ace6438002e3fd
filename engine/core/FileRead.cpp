/*
 * Reads regular files into memory under a size bound, either whole, where excess bytes are an
 * error, or as a head, where they are cut off. Both modes share one path: the name is checked, the
 * file is opened, and the open descriptor is checked again before the first read. A failure fills
 * the caller's FileError and returns nullopt, and message() later turns that error into text.
 */
#include "engine/core/FileRead.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <string>

namespace zen {

namespace {

// ENOTDIR counts as missing because a parent in the path is not a folder. ELOOP is what open()
// gives for a link under O_NOFOLLOW, and also what a cycle of links gives when links are followed.
FileError::Kind kindOfOpenError(int err) {
    switch (err) {
        case ENOENT:
        case ENOTDIR:
            return FileError::Kind::Missing;
        case ELOOP:
            return FileError::Kind::Symlink;
        default:
            return FileError::Kind::Unreadable;
    }
}

// Returns false so that checkType can fill the error and fail in one statement.
bool refuse(FileError& error, FileError::Kind kind, size_t limit = 0, std::string reason = {}) {
    error.kind = kind;
    error.limit = limit;
    error.reason = std::move(reason);
    return false;
}

// What the path names, before it is opened: opening a device or a FIFO can block or have effects.
bool checkType(const std::filesystem::path& path, size_t maxBytes, FileError& error, bool followSymlinks) {
    struct stat st {};
    // lstat describes the link itself, so the symlink test below can match only when links are not
    // followed.
    if ((followSymlinks ? ::stat(path.c_str(), &st) : ::lstat(path.c_str(), &st)) != 0)
        return refuse(error, kindOfOpenError(errno), 0, std::strerror(errno));
    if (S_ISLNK(st.st_mode)) return refuse(error, FileError::Kind::Symlink);
    if (!S_ISREG(st.st_mode)) return refuse(error, FileError::Kind::NotAFile);
    if (static_cast<uintmax_t>(st.st_size) > maxBytes)
        return refuse(error, FileError::Kind::TooLarge, maxBytes);
    return true;
}

}  // namespace

std::string byteSizeText(size_t bytes) {
    // Uses a unit only when it divides evenly, so the text is exact: 16777216 gives "16 MiB", 1536
    // stays "1536 bytes".
    if (bytes >= (1u << 20) && bytes % (1u << 20) == 0) return std::to_string(bytes >> 20) + " MiB";
    if (bytes >= 1024 && bytes % 1024 == 0) return std::to_string(bytes >> 10) + " KiB";
    return std::to_string(bytes) + (bytes == 1 ? " byte" : " bytes");
}

std::string FileError::message() const {
    switch (kind) {
        case Kind::None:
            return {};
        case Kind::Missing:
            return "no such file";
        case Kind::NotAFile:
            return "cannot read file: not a regular file";
        case Kind::Symlink:
            return "cannot read file: a symbolic link";
        case Kind::TooLarge:
            return "file larger than " + byteSizeText(limit);
        case Kind::Unreadable:
            return reason.empty() ? "cannot read file" : "cannot read file: " + reason;
    }
    return "cannot read file";
}

namespace {

// The file whole (`head` false: refused when larger than maxBytes) or its first maxBytes.
std::optional<std::string> readRegularFile(const std::filesystem::path& path, size_t maxBytes,
                                           FileError& error, bool followSymlinks, bool head) {
    error = FileError{};
    // Head mode passes SIZE_MAX, since a file longer than the bound is acceptable there.
    if (!checkType(path, head ? SIZE_MAX : maxBytes, error, followSymlinks)) return std::nullopt;
    // The name may have been replaced since: non-blocking, so a FIFO swapped in cannot hang the
    // open, and the opened file is checked again.
    const int fd = ::open(path.c_str(),
                          O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC | (followSymlinks ? 0 : O_NOFOLLOW));
    if (fd < 0) {
        refuse(error, kindOfOpenError(errno), 0, std::strerror(errno));
        return std::nullopt;
    }
    std::optional<std::string> text;
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        refuse(error, FileError::Kind::Unreadable, 0, std::strerror(errno));
    } else if (!S_ISREG(st.st_mode)) {
        refuse(error, FileError::Kind::NotAFile);
    } else if (!head && static_cast<uintmax_t>(st.st_size) > maxBytes) {
        refuse(error, FileError::Kind::TooLarge, maxBytes);
    } else {
        text.emplace();
        // Capped at maxBytes so that reading the head of a huge file does not reserve its full
        // size.
        text->reserve(static_cast<size_t>(std::min<uintmax_t>(static_cast<uintmax_t>(st.st_size), maxBytes)));
        char buf[65536];
        for (;;) {
            // For a head of 100000 bytes the reads ask for at most 65536, then 34464, then 0,
            // which ends the loop. The text stays within maxBytes, so the subtraction cannot wrap.
            const size_t want = head ? std::min(sizeof buf, maxBytes - text->size()) : sizeof buf;
            if (want == 0) break;
            const ssize_t n = ::read(fd, buf, want);
            // A signal interrupted the read before it delivered data, so it is tried again.
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) {
                refuse(error, FileError::Kind::Unreadable, 0, std::strerror(errno));
                // Drops what was read so far, so a caller gets nullopt and not a partial file.
                text.reset();
                break;
            }
            if (n == 0) break;
            if (text->size() + static_cast<size_t>(n) > maxBytes) {  // it grew while being read
                refuse(error, FileError::Kind::TooLarge, maxBytes);
                text.reset();
                break;
            }
            text->append(buf, static_cast<size_t>(n));
        }
    }
    ::close(fd);
    return text;
}

}  // namespace

std::optional<std::string> readFileBounded(const std::filesystem::path& path, size_t maxBytes,
                                           FileError& error, bool followSymlinks) {
    return readRegularFile(path, maxBytes, error, followSymlinks, false);
}

std::optional<std::string> readFileHead(const std::filesystem::path& path, size_t maxBytes,
                                        FileError& error) {
    return readRegularFile(path, maxBytes, error, true, true);
}

}  // namespace zen
