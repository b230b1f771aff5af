// The safe save every file writer uses: temporary file beside the target, backup of the old file, then the move.
#pragma once
#include "document/FileOps.h"
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace zorp {

// A save that did not happen; the message names the file and the system's reason.
class SaveError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The backup name of a target: its base name (no folder, no extension) + ".BAK", in the target's own folder.
std::string backupPathFor(const std::string& path);

// Writes every byte to a temporary file in the target's folder, moves an existing target to its backup name
// (an older backup is replaced only once the new file is in place), then moves the temporary file over the
// target. On failure the previous file and its backup are left as they were, no temporary file stays, and
// SaveError is thrown. A folder of the target's name is refused, never moved aside.
void saveFileSafely(const std::string& path, const std::vector<uint8_t>& bytes, FileOps& ops = systemFileOps());

}  // namespace zorp
