/*
 * Replaces files through a temporary neighbour, appends to regular files, and sweeps up
 * temporaries left behind. A replacement goes through create, set mode, write, flush, close,
 * rename and directory flush, in that order; a failure before the rename completes removes the
 * temporary. The temporary's name ties the writer to the sweep, which recognises leftovers by that
 * pattern. The only shared state is an atomic count of completed renames.
 */
#include "engine/platform/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <vector>

#include "engine/platform/FileWrite.h"

namespace zen {

namespace {

std::atomic<uint64_t> replaced{0};

// Takes the error number as an argument because clean-up calls made before it may change errno. It
// returns false so that callers can return its result directly.
bool failWith(std::string* error, const std::string& what, int err) {
    if (error) *error = what + ": " + std::strerror(err);
    return false;
}

bool writeAll(int fd, const uint8_t* p, size_t n) {
    while (n > 0) {
        // write may take fewer bytes than asked: if 4 of 10 go out, the next pass offers the other
        // 6. A signal that interrupts it before any byte is written only causes a retry.
        const ssize_t w = ::write(fd, p, n);
        if (w < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += w;
        n -= size_t(w);
    }
    return true;
}

}  // namespace

bool writeFileAtomically(const std::filesystem::path& path, std::span<const uint8_t> bytes,
                         std::string* error, unsigned newFileMode) {
    if (path.filename().empty()) return failWith(error, "no file name in '" + path.string() + "'", EINVAL);
    const std::filesystem::path dir =
        path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
    // The temporary must sit in the target's directory, since rename cannot cross file systems.
    // removeStaleTemporaryFiles matches this same prefix, so the two must change together.
    std::string pattern = (dir / ("." + path.filename().string() + ".tmpXXXXXX")).string();
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');

    // mkstemp writes the chosen name over the X's, hence the writable, null-terminated buffer.
    const int fd = ::mkstemp(name.data());
    if (fd < 0) return failWith(error, "cannot create a temporary file in '" + dir.string() + "'", errno);
    const std::string tmp(name.data());
    auto abandon = [&](const std::string& what, int err) {
        ::close(fd);
        ::unlink(tmp.c_str());
        return failWith(error, what + " '" + tmp + "'", err);
    };

    // mkstemp makes the file private; keep the mode of the regular file being replaced, else the
    // caller's. lstat: a symlink's target (say /dev/zero, 0666) lends the new file nothing.
    struct stat st {};
    const mode_t mode = ::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) ? (st.st_mode & 07777)
                                                                               : mode_t(newFileMode & 07777);
    // fchmod sets the mode exactly, untouched by the process umask.
    if (::fchmod(fd, mode) != 0) return abandon("cannot set the mode of", errno);
    if (!writeAll(fd, bytes.data(), bytes.size())) return abandon("cannot write", errno);
    // The data must reach the disk before the rename; otherwise a crash could leave the target's
    // name on incomplete contents.
    if (::fsync(fd) != 0) return abandon("cannot flush", errno);
    // abandon is not used from here on, as it would close the descriptor a second time.
    if (::close(fd) != 0) {
        const int err = errno;
        ::unlink(tmp.c_str());
        return failWith(error, "cannot close '" + tmp + "'", err);
    }
    if (::rename(tmp.c_str(), path.c_str()) != 0) {
        const int err = errno;
        ::unlink(tmp.c_str());
        return failWith(error, "cannot replace '" + path.string() + "'", err);
    }
    // Counted before the directory flush, because the new contents are in place whatever that
    // flush reports.
    replaced.fetch_add(1, std::memory_order_relaxed);
    const int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd < 0)
        return failWith(error, "written, but cannot open directory '" + dir.string() + "' to flush it",
                        errno);
    // Some file systems cannot flush a directory (EINVAL); the rename has happened all the same.
    const bool synced = ::fsync(dfd) == 0 || errno == EINVAL;
    // Saved before close, which may overwrite errno.
    const int err = errno;
    ::close(dfd);
    if (!synced) return failWith(error, "written, but cannot flush directory '" + dir.string() + "'", err);
    return true;
}

bool appendToFile(const std::filesystem::path& path, std::span<const uint8_t> bytes, std::string* error,
                  unsigned newFileMode) {
    // O_NONBLOCK: opening a FIFO for writing with no reader fails at once instead of waiting.
    const int fd =
        ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC,
               mode_t(newFileMode & 07777));
    if (fd < 0)
        return failWith(error,
                        "cannot open '" + path.string() + "'" + (errno == ELOOP ? " (a symbolic link)" : ""),
                        errno);
    struct stat st {};
    // Checking the open descriptor instead of the path means the file tested is the one written
    // to.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        if (error) *error = "'" + path.string() + "' is not a regular file";
        return false;
    }
    const bool written = writeAll(fd, bytes.data(), bytes.size());
    const int err = errno;
    // A close error is reported only when the write succeeded; otherwise the earlier write error,
    // kept in err, is the one to tell.
    if (::close(fd) != 0 && written) return failWith(error, "cannot close '" + path.string() + "'", errno);
    if (!written) return failWith(error, "cannot write '" + path.string() + "'", err);
    return true;
}

int removeStaleTemporaryFiles(const std::filesystem::path& dir, const std::string& fileName) {
    namespace fs = std::filesystem;
    const auto cutoff = fs::file_time_type::clock::now() - std::chrono::minutes(1);
    auto stale = [&](const fs::directory_entry& e) {
        std::error_code ec;
        if (e.is_symlink(ec) || !e.is_regular_file(ec)) return false;  // symlinks are not ours
        const std::string name = e.path().filename().string();
        if (!platform_detail::isTemporaryFileName(name)) return false;
        // The 5 counts the leading dot and ".tmp": for "save.json" the first 9 + 5 = 14 characters
        // must be ".save.json.tmp".
        if (!fileName.empty() && name.compare(0, fileName.size() + 5, "." + fileName + ".tmp") != 0)
            return false;
        const auto when = e.last_write_time(ec);
        // A file whose time cannot be read is kept.
        return !ec && when <= cutoff;
    };
    int removed = 0;
    std::error_code ec;
    if (fileName.empty()) {
        fs::recursive_directory_iterator it(dir, fs::directory_options::skip_permission_denied, ec), end;
        // The walk ends quietly on an iteration error or after 100000 entries, so a huge tree
        // cannot hold the caller indefinitely.
        for (int seen = 0; !ec && it != end && seen < 100000; it.increment(ec), ++seen) {
            std::error_code e;
            // remove has its own error code, so one file that cannot be deleted does not end the
            // walk.
            if (stale(*it) && fs::remove(it->path(), e)) ++removed;
        }
    } else {
        fs::directory_iterator it(dir, fs::directory_options::skip_permission_denied, ec), end;
        for (int seen = 0; !ec && it != end && seen < 100000; it.increment(ec), ++seen) {
            std::error_code e;
            if (stale(*it) && fs::remove(it->path(), e)) ++removed;
        }
    }
    return removed;
}

uint64_t completedFileWrites() {
    // Relaxed order is enough for a bare count; it does not order any other memory between
    // threads.
    return replaced.load(std::memory_order_relaxed);
}

}  // namespace zen
