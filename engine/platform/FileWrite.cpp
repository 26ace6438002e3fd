#include "engine/platform/FileWrite.h"

#if __has_include("engine/platform/AtomicFile.h")
#include "engine/platform/AtomicFile.h"

namespace zen::platform_detail {
bool writeAtomically(const std::filesystem::path& path, std::span<const uint8_t> bytes, std::string* error) {
    return writeFileAtomically(path, bytes, error);
}
}  // namespace zen::platform_detail

#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

namespace zen::platform_detail {
bool writeAtomically(const std::filesystem::path& path, std::span<const uint8_t> bytes, std::string* error) {
    auto fail = [&](const std::string& what, int err) {
        if (error) *error = what + ": " + std::strerror(err);
        return false;
    };
    const std::filesystem::path dir =
        path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
    std::string pattern = (dir / ("." + path.filename().string() + ".tmpXXXXXX")).string();
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    int fd = ::mkstemp(name.data());
    if (fd < 0) return fail("cannot create a temporary file", errno);
    const uint8_t* p = bytes.data();
    size_t n = bytes.size();
    while (n > 0) {
        ssize_t w = ::write(fd, p, n);
        if (w < 0 && errno == EINTR) continue;
        if (w < 0) {
            int err = errno;
            ::close(fd);
            ::unlink(name.data());
            return fail("cannot write", err);
        }
        p += w;
        n -= static_cast<size_t>(w);
    }
    ::fchmod(fd, 0644);
    bool flushed = ::fsync(fd) == 0;
    int err = errno;
    if (::close(fd) != 0 && flushed) {
        flushed = false;
        err = errno;
    }
    if (!flushed) {
        ::unlink(name.data());
        return fail("cannot flush", err);
    }
    if (::rename(name.data(), path.c_str()) != 0) {
        int err = errno;
        ::unlink(name.data());
        return fail("cannot replace the file", err);
    }
    int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    return true;
}
}  // namespace zen::platform_detail
#endif
