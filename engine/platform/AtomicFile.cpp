#include "engine/platform/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

namespace zen {

namespace {

bool failWith(std::string* error, const std::string& what, int err) {
    if (error) *error = what + ": " + std::strerror(err);
    return false;
}

bool writeAll(int fd, const uint8_t* p, size_t n) {
    while (n > 0) {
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
    std::string pattern = (dir / ("." + path.filename().string() + ".tmpXXXXXX")).string();
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');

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
    if (::fchmod(fd, mode) != 0) return abandon("cannot set the mode of", errno);
    if (!writeAll(fd, bytes.data(), bytes.size())) return abandon("cannot write", errno);
    if (::fsync(fd) != 0) return abandon("cannot flush", errno);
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
    const int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd < 0)
        return failWith(error, "written, but cannot open directory '" + dir.string() + "' to flush it",
                        errno);
    // Some file systems cannot flush a directory (EINVAL); the rename has happened all the same.
    const bool synced = ::fsync(dfd) == 0 || errno == EINVAL;
    const int err = errno;
    ::close(dfd);
    if (!synced) return failWith(error, "written, but cannot flush directory '" + dir.string() + "'", err);
    return true;
}

}  // namespace zen
