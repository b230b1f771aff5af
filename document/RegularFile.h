// Reads a whole file that must be a regular one, without blocking on a FIFO and with a cap on its size.
#pragma once
#include <cstddef>
#include <functional>
#include <string>

namespace zorp {

struct RegularFileFault {
    enum Kind {
        None,
        Open,        // the open failed (error)
        Stat,        // fstat failed (error)
        Folder,      // the name is a folder
        NotRegular,  // a FIFO, device or socket: refused before anything is read
        TooLarge,    // more than the cap (size: the size the file gave, -1 when it grew while being read)
        Read,        // a read failed (error)
    };
    Kind kind = None;
    int error = 0;
    long long size = -1;
};

// Hands the file's bytes to append, in pieces, in order. The file is opened with O_NONBLOCK, then refused unless
// fstat says it is a regular file, so a FIFO never blocks the caller.
RegularFileFault readRegularFile(const std::string& path, long long maxBytes,
                                 const std::function<void(const char* bytes, size_t count)>& append);

}  // namespace zorp
