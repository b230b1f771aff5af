#include "document/SaveFile.h"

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

void saveFileSafely(const std::string& path, const std::vector<uint8_t>& bytes, FileOps& ops)
{
    const fs::path target(path);
    const fs::path folder = target.parent_path().empty() ? fs::path(".") : target.parent_path();
    // Short hidden names in the target's folder, whatever the target's own length: any name the file system
    // accepts for the target can be saved.
    const std::string tempTemplate = (folder / ".zorpXXXXXX").string();
    std::string temp = tempTemplate;
    const int fd = ops.createTemp(temp);
    if (fd < 0)
        fail(path, "cannot create a file in its folder", errno);
    std::string parkedBackup;  // the older backup's name while it steps aside, once reserved
    auto giveUp = [&](const std::string& what, int error, bool open) {
        if (open)
            ops.close(fd);
        ops.unlink(temp);
        if (!parkedBackup.empty())
            ops.unlink(parkedBackup);
        fail(path, what, error);
    };

    size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t n = ops.write(fd, bytes.data() + written, bytes.size() - written);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            giveUp("write failed", n < 0 ? errno : ENOSPC, true);
        written += static_cast<size_t>(n);
    }
    if (ops.flush(fd) != 0)
        giveUp("flush failed", errno, true);
    if (ops.close(fd) != 0)
        giveUp("close failed", errno, false);
    // The temporary file is private to its creator; the saved file gets the rights of a newly created one.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    ::chmod(temp.c_str(), 0666 & ~mask);

    const std::string backup = backupPathFor(path);
    struct stat old {};
    const bool replacing = ::lstat(path.c_str(), &old) == 0;
    if (replacing && S_ISDIR(old.st_mode))
        giveUp("a folder has that name", EISDIR, false);
    // A target that is its own backup name ("x.BAK") is simply replaced.
    const bool backingUp = replacing && backup != path;
    // An older backup steps aside, under a name reserved by an empty placeholder file that the move replaces,
    // until the new file is in place.
    struct stat oldBackup {};
    const bool parking = backingUp && ::lstat(backup.c_str(), &oldBackup) == 0 && !S_ISDIR(oldBackup.st_mode);
    if (parking) {
        std::string reserved = tempTemplate;
        const int placeholder = ops.createTemp(reserved);
        if (placeholder < 0)
            giveUp("cannot create a file in its folder", errno, false);
        parkedBackup = reserved;
        if (ops.close(placeholder) != 0)
            giveUp("close failed", errno, false);
        if (ops.rename(backup, parkedBackup) != 0)
            giveUp("cannot move the old backup \"" + backup + "\" aside", errno, false);
    }
    // From here on the parked name holds the older backup: it is moved back, never deleted, on failure.
    const std::string parked = parkedBackup;
    parkedBackup.clear();
    if (backingUp && ops.rename(path, backup) != 0) {
        const int error = errno;
        if (parking)
            ops.rename(parked, backup);
        giveUp("cannot move the old file to \"" + backup + "\"", error, false);
    }
    if (ops.rename(temp, path) != 0) {
        const int error = errno;
        if (backingUp)
            ops.rename(backup, path);  // the old file back under its name
        if (parking)
            ops.rename(parked, backup);
        giveUp("cannot move the new file into place", error, false);
    }
    if (parking)
        ops.unlink(parked);
}

}  // namespace zorp
