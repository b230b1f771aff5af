/*
 * Opens a file, checks its kind and size on the open descriptor, then streams it to append in
 * pieces of at most 64 KB.
 */
#include "document/RegularFile.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zorp {

RegularFileFault readRegularFile(const std::string& path, long long maxBytes,
                                 const std::function<void(const char* bytes, size_t count)>& append)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return {RegularFileFault::Open, errno};
    // Closes the descriptor on every return below, and when append throws; errno is copied into
    // the result before this runs.
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    struct stat info {};
    if (::fstat(fd, &info) != 0)
        return {RegularFileFault::Stat, errno};
    if (S_ISDIR(info.st_mode))
        return {RegularFileFault::Folder, EISDIR};
    if (!S_ISREG(info.st_mode))
        return {RegularFileFault::NotRegular};
    if (info.st_size > maxBytes)
        return {RegularFileFault::TooLarge, 0, static_cast<long long>(info.st_size)};
    long long total = 0;
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return {RegularFileFault::Read, errno};
        if (n == 0)
            return {};
        total += n;
        // The file may have grown since fstat. Earlier pieces have already gone to append, so on a
        // fault the caller holds a partial file.
        if (total > maxBytes)
            return {RegularFileFault::TooLarge};
        append(buffer, static_cast<size_t>(n));
    }
}

}  // namespace zorp
