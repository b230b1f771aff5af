// The file operations the safe save is made of, behind a small interface so tests can make any step fail.
#pragma once
#include <cstddef>
#include <string>
#include <sys/types.h>

namespace zorp {

// Each call returns what the system call returns (-1 with errno set on failure).
class FileOps {
public:
    virtual ~FileOps() = default;
    virtual int createTemp(std::string& pathTemplate);  // mkstemp: fills in the name, returns the descriptor
    virtual ssize_t write(int fd, const void* data, size_t size);
    virtual int flush(int fd);  // fsync
    virtual int close(int fd);
    virtual int link(const std::string& existing, const std::string& newName);
    virtual int rename(const std::string& from, const std::string& to);
    virtual int unlink(const std::string& path);
};

// The real operations.
FileOps& systemFileOps();

}  // namespace zorp
