/*
 * Turns a path under the content root into a parsed JSON document or a one-line reason for
 * refusing it. readContentJson vets the path and hands it to readJsonFile, which reads the bytes
 * through readFileBounded and parses them through parseJson. The parser calls back into
 * json_detail here to shorten library messages and to place errors by line and column. The bracket
 * scan works on the raw text, apart from the parse, because the parse handler notes that nesting
 * went too deep but not where.
 */
#include "engine/core/JsonFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>

#include "engine/core/Assets.h"
#include "engine/core/SafePath.h"

namespace zen {

namespace {

// Sorts errno values from both the stat calls and open(); whatever is not listed becomes
// Unreadable, whose message carries the system's reason.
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

// Sets all three fields, so no limit or reason from an earlier failure can show up in the message.
bool refuse(FileError& error, FileError::Kind kind, size_t limit = 0, std::string reason = {}) {
    error.kind = kind;
    error.limit = limit;
    error.reason = std::move(reason);
    return false;
}

// What the path names, before it is opened: opening a device or a FIFO can block or have effects.
bool checkType(const std::filesystem::path& path, size_t maxBytes, FileError& error, bool followSymlinks) {
    struct stat st {};
    if ((followSymlinks ? ::stat(path.c_str(), &st) : ::lstat(path.c_str(), &st)) != 0)
        return refuse(error, kindOfOpenError(errno), 0, std::strerror(errno));
    // Tested before the regular-file check, which a link would also fail, so that the caller hears
    // about the link.
    if (S_ISLNK(st.st_mode)) return refuse(error, FileError::Kind::Symlink);
    if (!S_ISREG(st.st_mode)) return refuse(error, FileError::Kind::NotAFile);
    // Compared as uintmax_t so that a large file size is not cut down where size_t is narrower.
    if (static_cast<uintmax_t>(st.st_size) > maxBytes)
        return refuse(error, FileError::Kind::TooLarge, maxBytes);
    return true;
}

}  // namespace

std::string byteSizeText(size_t bytes) {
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
    // Reached only if kind holds a value outside the enumerators; the switch has no default.
    return "cannot read file";
}

namespace {

// The file whole (`head` false: refused when larger than maxBytes) or its first maxBytes.
std::optional<std::string> readRegularFile(const std::filesystem::path& path, size_t maxBytes,
                                           FileError& error, bool followSymlinks, bool head) {
    // Clears what an earlier call left, so a reused error object reads as "no error" after
    // success.
    error = FileError{};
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
        // The size is just a hint for the allocation; the loop below reads until the end of the
        // file or the bound.
        text->reserve(static_cast<size_t>(std::min<uintmax_t>(static_cast<uintmax_t>(st.st_size), maxBytes)));
        char buf[65536];
        for (;;) {
            const size_t want = head ? std::min(sizeof buf, maxBytes - text->size()) : sizeof buf;
            // The head is complete. Whole-file mode does not stop here, because want is then the
            // buffer size.
            if (want == 0) break;
            const ssize_t n = ::read(fd, buf, want);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) {
                refuse(error, FileError::Kind::Unreadable, 0, std::strerror(errno));
                text.reset();
                break;
            }
            if (n == 0) break;
            // Checked before the append, so the text does not grow past maxBytes. Whole-file mode
            // needs it because the size seen by fstat may be out of date.
            if (text->size() + static_cast<size_t>(n) > maxBytes) {  // it grew while being read
                refuse(error, FileError::Kind::TooLarge, maxBytes);
                text.reset();
                break;
            }
            text->append(buf, static_cast<size_t>(n));
        }
    }
    ::close(fd);
    // Each branch after a successful open ends here, past the close, with text empty if error was
    // set.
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

std::pair<size_t, size_t> lineColumn(std::string_view text, size_t offset) {
    size_t line = 1, column = 1;
    const size_t end = std::min(offset, text.size());
    for (size_t i = 0; i < end; ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return {line, column};
}

namespace {

// `stopWhenTooDeep`: return at the first bracket deeper than the limit (deepest is then partial).
JsonNesting scanNesting(std::string_view text, size_t limit, bool stopWhenTooDeep) {
    JsonNesting r;
    size_t depth = 0;
    // Brackets inside strings do not nest. The escaped flag lets the scan pass over \" without
    // taking it for the end of the string.
    bool inString = false, escaped = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            r.deepest = std::max(r.deepest, ++depth);
            // The npos test keeps the first offence. With limit 2, "[[{}]]" reaches depth 3 at
            // offset 2, and that offset stays.
            if (depth > limit && r.tooDeepAt == std::string::npos) {
                r.tooDeepAt = i;
                if (stopWhenTooDeep) return r;
            }
        } else if ((c == ']' || c == '}') && depth > 0) {
            // Closers are not matched by kind, and a stray one at depth 0 is ignored; otherwise
            // the unsigned depth would wrap.
            --depth;
        }
    }
    return r;
}

}  // namespace

// Scans to the end even past the limit, so deepest is the true maximum.
JsonNesting jsonNesting(std::string_view text, size_t limit) {
    return scanNesting(text, limit, false);
}

std::string JsonError::message() const {
    return "line " + std::to_string(line) + ", column " + std::to_string(column) + ": " + what;
}

namespace json_detail {

void setError(JsonError& e, JsonError::Kind kind, std::string_view text, size_t offset, std::string what) {
    e.kind = kind;
    e.offset = offset;
    auto [line, column] = lineColumn(text, offset);
    e.line = line;
    e.column = column;
    e.what = std::move(what);
}

// "[json.exception.parse_error.101] parse error at line 2, column 16: syntax error ..." and
// "[json.exception.out_of_range.406] number overflow parsing '1e400'": the part after the prefix
// and the library's own position.
std::string libraryReason(const std::string& what) {
    // The first example above shrinks to "syntax error ...". The second loses only its bracketed
    // prefix, since the rest does not start with "parse error".
    std::string s = what;
    if (s.starts_with("[json.exception.")) {
        const size_t end = s.find("] ");
        if (end != std::string::npos) s.erase(0, end + 2);
    }
    if (s.starts_with("parse error")) {
        const size_t colon = s.find(": ");
        if (colon != std::string::npos) s.erase(0, colon + 2);
    }
    return s;
}

// Counts as DepthLimitedSax does, where a container at exactly the limit passes, so both stop at
// the same bracket.
size_t firstTooDeep(std::string_view text, size_t limit) {
    return scanNesting(text, limit, true).tooDeepAt;
}

}  // namespace json_detail

bool readContentJson(const std::string& path, nlohmann::json& out, std::string& error) {
    // Tested before the path is joined to the content root, so a refused path causes no file
    // access. It also leaves out unchanged, while a failed read or parse resets it to null.
    if (!isSafeRelativePath(path)) {
        error = "asset path must be relative to the content folder";
        return false;
    }
    JsonFileError e;
    if (readJsonFile(Assets::fullPath(path), out, e)) return true;
    error = e.message();
    return false;
}

}  // namespace zen
