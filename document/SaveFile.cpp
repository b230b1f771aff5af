#include "document/SaveFile.h"

#include <cerrno>
#include <climits>
#include <csignal>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace zorp {

namespace fs = std::filesystem;

std::string backupPathFor(const std::string& path, BackupStyle style)
{
    const fs::path target(path);
    if (style == BackupStyle::Project)
        return path + ".bak";
    return (target.parent_path() / (target.stem().string() + ".BAK")).string();
}

namespace {

std::string inQuotes(const std::string& text) { return "\"" + text + "\""; }

[[noreturn]] void refuse(const std::string& path, const std::string& what)
{
    throw SaveError("Cannot save " + inQuotes(path) + ": " + what);
}

// The file a path names once every symbolic link on its last part is followed; a dangling link gives the
// name it points to, so the save creates the file there.
std::string followLinks(const std::string& path)
{
    std::string current = path;
    for (int hops = 0; hops < 40; ++hops) {
        struct stat info {};
        if (::lstat(current.c_str(), &info) != 0 || !S_ISLNK(info.st_mode))
            return current;
        std::string target(static_cast<size_t>(PATH_MAX), '\0');
        const ssize_t n = ::readlink(current.c_str(), target.data(), target.size());
        if (n < 0)
            return current;
        target.resize(static_cast<size_t>(n));
        const fs::path link(current);
        current = fs::path(target).is_absolute() ? target : (link.parent_path() / target).string();
    }
    refuse(path, "too many levels of symbolic links");
}

std::string kindOf(mode_t mode)
{
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return "it is a device";
    if (S_ISFIFO(mode))
        return "it is a FIFO";
    if (S_ISSOCK(mode))
        return "it is a socket";
    return "it is not a regular file";
}

// The temporary files of saves whose process has ended ("<prefix><pid>-XXXXXX"): a save killed halfway leaves them.
std::vector<std::string> removeLeftovers(const fs::path& folder, FileOps& ops)
{
    std::vector<std::string> problems;
    DIR* dir = ::opendir(folder.c_str());
    if (dir == nullptr)
        return problems;
    const std::string prefix = SaveTempPrefix;
    std::vector<std::string> leftovers;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        if (name.compare(0, prefix.size(), prefix) != 0)
            continue;
        const size_t dash = name.find('-', prefix.size());
        if (dash == std::string::npos || dash == prefix.size() || name.size() != dash + 7)
            continue;
        const std::string digits = name.substr(prefix.size(), dash - prefix.size());
        if (digits.size() > 9 || digits.find_first_not_of("0123456789") != std::string::npos)
            continue;
        const pid_t pid = static_cast<pid_t>(std::stol(digits));
        if (pid == ::getpid() || ::kill(pid, 0) == 0 || errno != ESRCH)
            continue;  // a save of this or another running process, still at work
        leftovers.push_back((folder / name).string());
    }
    ::closedir(dir);
    for (const std::string& leftover : leftovers)
        if (ops.unlink(leftover) != 0 && errno != ENOENT)
            problems.push_back("the temporary file " + inQuotes(leftover) + " an interrupted save left could not be removed: " +
                               std::strerror(errno));
    return problems;
}

// Fills in a fresh temporary name in `folder` and opens it (the descriptor), or -1 with errno.
int createTempIn(const fs::path& folder, std::string& name, FileOps& ops)
{
    name = (folder / (std::string(SaveTempPrefix) + std::to_string(::getpid()) + "-XXXXXX")).string();
    return ops.createTemp(name);
}

bool writeAll(int fd, const uint8_t* data, size_t size, FileOps& ops, int& error)
{
    size_t written = 0;
    while (written < size) {
        const ssize_t n = ops.write(fd, data + written, size - written);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            error = n < 0 ? errno : ENOSPC;
            return false;
        }
        written += static_cast<size_t>(n);
    }
    return true;
}

}  // namespace

std::vector<std::string> saveFileSafely(const std::string& path, const std::vector<uint8_t>& bytes, FileOps& ops,
                                        BackupStyle style)
{
    // ---- checks before anything is touched --------------------------------------------------------------------
    const std::string target = followLinks(path);
    const fs::path targetPath(target);
    const fs::path folder = targetPath.parent_path().empty() ? fs::path(".") : targetPath.parent_path();
    struct stat old {};
    const bool replacing = ::lstat(target.c_str(), &old) == 0;
    if (replacing && S_ISDIR(old.st_mode))
        refuse(path, "a folder has that name; nothing was changed");
    if (replacing && !S_ISREG(old.st_mode))
        refuse(path, kindOf(old.st_mode) + ", not a regular file; nothing was changed");
    const std::string backup = backupPathFor(target, style);
    // A target that is its own backup name ("x.BAK") is simply replaced.
    const bool backingUp = backup != target;
    const long nameMax = [&] {
        const long limit = ::pathconf(folder.c_str(), _PC_NAME_MAX);
        return limit > 0 ? limit : 255L;
    }();
    const auto nameLength = [](const std::string& name) { return static_cast<long>(fs::path(name).filename().string().size()); };
    if (nameLength(target) > nameMax)
        refuse(path, "the name is " + std::to_string(nameLength(target)) + " bytes long, more than the " +
                         std::to_string(nameMax) + " a file name may have there");
    if (backingUp && nameLength(backup) > nameMax)
        refuse(path, "its backup name " + inQuotes(fs::path(backup).filename().string()) + " would be " +
                         std::to_string(nameLength(backup)) + " bytes long, more than the " + std::to_string(nameMax) +
                         " a file name may have there; choose a shorter name");

    std::vector<std::string> notes = removeLeftovers(folder, ops);

    // ---- the new file, complete and on the disk, under a temporary name ------------------------------------------
    std::string temp;
    const int fd = createTempIn(folder, temp, ops);
    if (fd < 0)
        refuse(path, std::string("cannot create a file in its folder: ") + std::strerror(errno));
    // Every temporary name this save made and still owns; each is removed before a failure is reported, and the
    // report names any that could not be.
    std::vector<std::string> owned{temp};
    auto giveUp = [&](const std::string& what, int error) {
        std::string message = "Cannot save " + inQuotes(path) + ": " + what + ": " + std::strerror(error);
        for (const std::string& name : owned)
            if (ops.unlink(name) != 0 && errno != ENOENT)
                message += "; the temporary file " + inQuotes(name) + " could not be removed: " + std::strerror(errno);
        throw SaveError(message);
    };
    int error = 0;
    if (!writeAll(fd, bytes.data(), bytes.size(), ops, error)) {
        ops.close(fd);
        giveUp("write failed", error);
    }
    if (ops.flush(fd) != 0) {
        error = errno;
        ops.close(fd);
        giveUp("flush failed", error);
    }
    if (ops.close(fd) != 0)
        giveUp("close failed", errno);
    // The temporary file is private to its creator; the saved file gets the rights of a newly created one.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    ::chmod(temp.c_str(), 0666 & ~mask);

    if (!replacing || !backingUp) {
        if (ops.rename(temp, target) != 0)
            giveUp("cannot move the new file into place", errno);
        return notes;
    }

    // ---- the old file gets a second name, a temporary one ------------------------------------------------------
    std::string second;
    const int reserved = createTempIn(folder, second, ops);
    if (reserved < 0)
        giveUp("cannot create a file in its folder", errno);
    owned.push_back(second);
    ops.close(reserved);
    if (ops.unlink(second) != 0)
        giveUp("cannot create a file in its folder", errno);
    if (ops.link(target, second) != 0) {
        // A file system without hard links (FAT, some network shares): a copy of the old file instead.
        const int linkError = errno;
        if (linkError != EPERM && linkError != EXDEV && linkError != EOPNOTSUPP && linkError != ENOSYS &&
            linkError != EMLINK)
            giveUp("cannot give the old file a second name", linkError);
        const int in = ::open(target.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
        if (in < 0)
            giveUp("cannot read the old file", errno);
        std::vector<uint8_t> content;
        uint8_t buffer[65536];
        for (;;) {
            const ssize_t n = ::read(in, buffer, sizeof buffer);
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0) {
                error = errno;
                ::close(in);
                giveUp("cannot read the old file", error);
            }
            if (n == 0)
                break;
            content.insert(content.end(), buffer, buffer + n);
        }
        ::close(in);
        const int copy = createTempIn(folder, second, ops);
        if (copy < 0)
            giveUp("cannot create a file in its folder", errno);
        owned.back() = second;
        if (!writeAll(copy, content.data(), content.size(), ops, error)) {
            ops.close(copy);
            giveUp("cannot copy the old file", error);
        }
        if (ops.flush(copy) != 0) {
            error = errno;
            ops.close(copy);
            giveUp("cannot copy the old file", error);
        }
        if (ops.close(copy) != 0)
            giveUp("cannot copy the old file", errno);
    }

    // ---- the one move that replaces the file, then the backup ---------------------------------------------------
    if (ops.rename(temp, target) != 0)
        giveUp("cannot move the new file into place", errno);
    owned.erase(owned.begin());  // the temporary name is the target now
    if (ops.rename(second, backup) != 0) {
        error = errno;
        // Without its backup the save is undone: the old file back under its name, again in one move.
        if (ops.rename(second, target) == 0) {
            owned.clear();
            giveUp("cannot move the old file to " + inQuotes(backup), error);
        }
        throw SaveError("Cannot save " + inQuotes(path) + ": cannot move the old file to " + inQuotes(backup) + ": " +
                        std::strerror(error) + "; the new file is in place and the old one is kept as " + inQuotes(second));
    }
    return notes;
}

}  // namespace zorp
