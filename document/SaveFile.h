// The safe save every file writer uses: temporary file beside the target, a backup of the old file, then one
// atomic move of the new file over the old one.
#pragma once
#include "document/FileOps.h"
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace zorp {

// A save that did not happen; the message names the file and the reason.
class SaveError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// How the backup of a target is named, in the target's own folder.
enum class BackupStyle {
    Export,   // the base name without its extension + ".BAK": "sbank_01.zsb" -> "sbank_01.BAK"
    Project,  // the whole name + ".bak": "work.zorp" -> "work.zorp.bak", a name no export's backup can take
};

std::string backupPathFor(const std::string& path, BackupStyle style = BackupStyle::Export);

// Saves `bytes` under `path` so that at every instant, whenever the process is killed, the name holds either the
// complete old file or the complete new one, and the backup name a complete earlier version:
//  - the bytes go to a hidden temporary file in the target's folder, flushed to the disk;
//  - the old file gets a second name (a hard link, or a copy where the file system has no links), the new file is
//    moved over the target, and then the second name is moved over the older backup;
//  - a symbolic link is followed: the file it names is replaced (its backup beside it) and the link stays;
//  - a folder, device, FIFO or socket of that name is refused before anything is touched, and so is a name whose
//    backup name would be longer than the folder allows;
//  - temporary files a killed save left in the folder (their process no longer runs) are removed first.
// On failure the old file and its backup are as they were, no temporary file stays (or the message names the one
// that could not be removed), and SaveError is thrown. The result lists what went wrong without harming the save
// (a left-over temporary file that could not be removed); it is empty as a rule.
std::vector<std::string> saveFileSafely(const std::string& path, const std::vector<uint8_t>& bytes,
                                        FileOps& ops = systemFileOps(), BackupStyle style = BackupStyle::Export);

// The prefix of every temporary name the safe save uses (followed by the saving process's id, "-" and 6 characters).
constexpr const char* SaveTempPrefix = ".zorp-";

}  // namespace zorp
