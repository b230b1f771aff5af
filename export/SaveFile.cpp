#include "export/SaveFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zorp {

namespace fs = std::filesystem;

std::string backupPathFor(const std::string& path)
{
    const fs::path target(path);
    return (target.parent_path() / (target.stem().string() + ".BAK")).string();
}

namespace {

[[noreturn]] void fail(const std::string& path, const std::string& what, int error)
{
    throw SaveError("Cannot save \"" + path + "\": " + what + ": " + std::strerror(error));
}

}  // namespace

void saveFileSafely(const std::string& path, const std::vector<uint8_t>& bytes)
{
    const fs::path target(path);
    const fs::path folder = target.parent_path().empty() ? fs::path(".") : target.parent_path();
    std::string temp = (folder / ("." + target.filename().string() + ".XXXXXX")).string();
    const int fd = ::mkstemp(temp.data());
    if (fd < 0)
        fail(path, "cannot create a file in its folder", errno);
    auto removeTemp = [&] { ::unlink(temp.c_str()); };

    size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            const int error = errno;
            ::close(fd);
            removeTemp();
            fail(path, "write failed", error);
        }
        written += static_cast<size_t>(n);
    }
    if (::fsync(fd) != 0) {
        const int error = errno;
        ::close(fd);
        removeTemp();
        fail(path, "flush failed", error);
    }
    if (::close(fd) != 0) {
        const int error = errno;
        removeTemp();
        fail(path, "close failed", error);
    }
    // The temporary file is private to its creator; the saved file gets the rights of a newly created one.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    ::chmod(temp.c_str(), 0666 & ~mask);

    const std::string backup = backupPathFor(path);
    struct stat old {};
    const bool replacing = ::lstat(path.c_str(), &old) == 0;
    if (replacing && S_ISDIR(old.st_mode)) {
        removeTemp();
        fail(path, "a folder has that name", EISDIR);
    }
    // A target that is its own backup name ("x.BAK") is simply replaced.
    const bool backingUp = replacing && backup != path;
    if (backingUp && ::rename(path.c_str(), backup.c_str()) != 0) {
        const int error = errno;
        removeTemp();
        fail(path, "cannot move the old file to \"" + backup + "\"", error);
    }
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        const int error = errno;
        removeTemp();
        if (backingUp)
            ::rename(backup.c_str(), path.c_str());  // put the old file back under its name
        fail(path, "cannot move the new file into place", error);
    }
}

}  // namespace zorp
