/*
 * Forwards each operation to its POSIX call and leaves `errno` as that call set it.
 */
#include "document/FileOps.h"

#include <cstdio>
#include <cstdlib>
#include <unistd.h>

namespace zorp {

// The template must end in XXXXXX, which mkstemp overwrites in the caller's string.
int FileOps::createTemp(std::string& pathTemplate) { return ::mkstemp(pathTemplate.data()); }
// May write fewer bytes than asked, so callers have to check the count.
ssize_t FileOps::write(int fd, const void* data, size_t size) { return ::write(fd, data, size); }
int FileOps::flush(int fd) { return ::fsync(fd); }
int FileOps::close(int fd) { return ::close(fd); }
int FileOps::link(const std::string& existing, const std::string& newName)
{
    return ::link(existing.c_str(), newName.c_str());
}
int FileOps::rename(const std::string& from, const std::string& to) { return ::rename(from.c_str(), to.c_str()); }
int FileOps::unlink(const std::string& path) { return ::unlink(path.c_str()); }

FileOps& systemFileOps()
{
    static FileOps ops;
    return ops;
}

}  // namespace zorp
