/*
 * Runs saveFileSafely against real folders and compares the bytes and names left on disk. The
 * tests expect a save to write a temporary file, keep the old file under a second name, move the
 * new file over the target and then move the old one onto the backup name, with failures thrown as
 * SaveError. SaveFileTest supplies a folder per test and the helpers read and names. FailingOps
 * and KillingOps derive from FileOps, so a save can be made to fail, or its process to die, at a
 * chosen file operation. Other tests provoke failures through folder rights, size limits or a full
 * disk.
 */
#include "document/SaveFile.h"

#include <gtest/gtest.h>
#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace zorp {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

// A fresh empty folder, removed again at the end of the test.
class SaveFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp writes the final name over the X characters, so it needs a string it may change;
        // folder is set only once the call has succeeded.
        std::string pattern = (fs::temp_directory_path() / "zorp-save-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        folder = pattern;
    }
    void TearDown() override
    {
        // Nothing can be deleted from a folder without write permission, and one test takes that
        // away, so the owner's rights come back first. The error_code overloads keep a failed
        // cleanup from throwing.
        std::error_code ignored;
        fs::permissions(folder, fs::perms::owner_all, fs::perm_options::add, ignored);
        fs::remove_all(folder, ignored);
    }

    std::string path(const std::string& name) const { return (folder / name).string(); }

    // A file that cannot be opened also reads as empty, so a test that expects an empty file has
    // to check that it exists as well.
    static Bytes read(const std::string& file)
    {
        std::ifstream in(file, std::ios::binary);
        return Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }

    // Lists dot files and subfolders too, so a temporary file left behind breaks an exact
    // comparison. Subfolders are not entered.
    std::vector<std::string> names() const
    {
        std::vector<std::string> list;
        for (const auto& entry : fs::directory_iterator(folder))
            list.push_back(entry.path().filename().string());
        // The directory iterator promises no order. Sorting goes by byte value, so "sbank_01.BAK"
        // comes before "sbank_01.zsb".
        std::sort(list.begin(), list.end());
        return list;
    }

    fs::path folder;
};

TEST_F(SaveFileTest, EverySaveOverAnOldFileBacksItUp)
{
    const std::string target = path("sbank_01.zsb");
    saveFileSafely(target, {1});
    EXPECT_EQ(names(), std::vector<std::string>({"sbank_01.zsb"})) << "first save: nothing to back up";
    saveFileSafely(target, {2, 2});
    EXPECT_EQ(read(path("sbank_01.BAK")), Bytes({1}));
    saveFileSafely(target, {3, 3, 3});
    EXPECT_EQ(read(path("sbank_01.BAK")), Bytes({2, 2})) << "the older backup is replaced by the file just replaced";
    EXPECT_EQ(read(target), Bytes({3, 3, 3}));
    EXPECT_EQ(names(), std::vector<std::string>({"sbank_01.BAK", "sbank_01.zsb"})) << "no temporary file stays";
}

TEST_F(SaveFileTest, TargetsSharingABaseNameShareOneBackup)
{
    saveFileSafely(path("pos_col.zpc"), {0xC});
    saveFileSafely(path("pos_col.zpf"), {0xF});
    // The first save to each name had nothing to back up, so pos_col.BAK appears only here,
    // holding the old .zpc byte; the next save replaces it with the old .zpf byte.
    saveFileSafely(path("pos_col.zpc"), {0xC, 2});
    EXPECT_EQ(read(path("pos_col.BAK")), Bytes({0xC}));
    saveFileSafely(path("pos_col.zpf"), {0xF, 2});
    EXPECT_EQ(read(path("pos_col.BAK")), Bytes({0xF})) << "the second target is backed up too";
    EXPECT_EQ(read(path("pos_col.zpc")), Bytes({0xC, 2}));
    EXPECT_EQ(read(path("pos_col.zpf")), Bytes({0xF, 2}));
}

TEST_F(SaveFileTest, BackupLandsBesideTheTargetWhateverTheWorkingDirectory)
{
    fs::create_directory(folder / "work");
    fs::create_directory(folder / "out");
    const fs::path before = fs::current_path();
    // The current folder differs from the target's, so a backup or temporary file made by bare
    // name would land in "work", which must stay empty.
    fs::current_path(folder / "work");
    saveFileSafely(path("out/objdisp.prg"), {1});
    saveFileSafely(path("out/objdisp.prg"), {2});
    fs::current_path(before);
    EXPECT_EQ(read(path("out/objdisp.BAK")), Bytes({1}));
    EXPECT_TRUE(fs::is_empty(folder / "work"));
    // Only a dot in the last part of the path starts an extension; the one in the folder "b.c"
    // must not be cut at.
    EXPECT_EQ(backupPathFor("/a/b.c/name.ext"), "/a/b.c/name.BAK");
    EXPECT_EQ(backupPathFor("noext"), "noext.BAK");
}

TEST_F(SaveFileTest, EmptyPayloadGivesAnEmptyFileWithOrdinaryRights)
{
    // With a fixed mask of 022 the expected rights are 0666 without 022, which is 0644, whatever
    // mask the test run started with. A file left with owner-only rights, as temporary files often
    // have, fails the check below.
    const mode_t previous = ::umask(022);
    saveFileSafely(path("object_0.zsp"), {});
    ::umask(previous);
    EXPECT_TRUE(fs::exists(path("object_0.zsp")));
    EXPECT_EQ(fs::file_size(path("object_0.zsp")), 0u);
    EXPECT_EQ(fs::status(path("object_0.zsp")).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read);
}

TEST_F(SaveFileTest, FolderThatRefusesTheSaveIsReportedAndTheOldFileStays)
{
    const std::string target = path("sbank_01.zsb");
    saveFileSafely(target, {7, 7});
    // The folder can still be listed and entered, but no name in it can be created, moved or
    // removed.
    fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
    // root writes into a read-only folder anyway; there the old file's move to its backup name is blocked instead,
    // by a non-empty folder that holds that name (a file cannot replace it).
    const bool folderStillWritable = ::access(folder.c_str(), W_OK) == 0;
    if (folderStillWritable) {
        fs::permissions(folder, fs::perms::owner_all);
        fs::create_directories(folder / "sbank_01.BAK" / "keep");
    }
    try {
        saveFileSafely(target, {8});
        FAIL() << "the save should have failed";
    } catch (const SaveError& error) {
        const std::string message = error.what();
        EXPECT_NE(message.find(target), std::string::npos) << message;
        // The last ": " has to come after the path, so a message that names the file but gives no
        // reason after it fails here.
        EXPECT_GT(message.rfind(": "), message.find(target)) << "ends in the system's reason: " << message;
    }
    fs::permissions(folder, fs::perms::owner_all);
    EXPECT_EQ(read(target), Bytes({7, 7}));
    // In the root case the blocking folder itself is listed under the backup name, so two names
    // are right there and one otherwise.
    const std::vector<std::string> expected = folderStillWritable
                                                  ? std::vector<std::string>({"sbank_01.BAK", "sbank_01.zsb"})
                                                  : std::vector<std::string>({"sbank_01.zsb"});
    EXPECT_EQ(names(), expected) << "no temporary file stays";
}

// The temporary and parking names are short, so every name the file system takes can be saved, backed up and saved
// again: here names of 247 to 255 bytes (the usual limit) whose backup name is as long as they are.
TEST_F(SaveFileTest, LongestNamesAreSavedBackedUpAndSavedAgain)
{
    const long limit = ::pathconf(folder.c_str(), _PC_NAME_MAX);
    ASSERT_GT(limit, 8);
    // The lower bound of 5 leaves at least one character for the stem once the 4 bytes of ".zsb"
    // are taken off. With a limit of 255 the last round has a stem of 251 bytes.
    for (long length = std::max(limit - 8, 5L); length <= limit; ++length) {
        SCOPED_TRACE(length);
        const std::string stem(static_cast<size_t>(length - 4), 'n');
        const std::string target = path(stem + ".zsb");
        saveFileSafely(target, {1});
        saveFileSafely(target, {2});
        saveFileSafely(target, {3});  // the older backup steps aside and is replaced
        EXPECT_EQ(read(target), Bytes({3}));
        EXPECT_EQ(read(path(stem + ".BAK")), Bytes({2}));
        EXPECT_EQ(names(), std::vector<std::string>({stem + ".BAK", stem + ".zsb"}));
        // Both files go, so the exact list of names in the next round holds only that round's
        // pair.
        fs::remove(target);
        fs::remove(path(stem + ".BAK"));
    }
    // Without an extension the backup name is 4 bytes longer: at the limit there is no backup name, so the name is
    // refused before anything is written, with the reason, not the system's "File name too long" from a move.
    const std::string bare = path(std::string(static_cast<size_t>(limit), 'b'));
    try {
        saveFileSafely(bare, {1});
        ADD_FAILURE() << "a name without a possible backup name was saved";
    } catch (const SaveError& error) {
        EXPECT_NE(std::string(error.what()).find("backup name"), std::string::npos) << error.what();
    }
    EXPECT_TRUE(names().empty()) << "nothing written";
    // and the project's backup, 4 bytes longer than its name, likewise
    const std::string project = path(std::string(static_cast<size_t>(limit - 8), 'p') + ".zorp");
    EXPECT_THROW(saveFileSafely(project, {1}, systemFileOps(), BackupStyle::Project), SaveError);
    EXPECT_TRUE(names().empty());
}

TEST_F(SaveFileTest, MissingFolderIsReportedAndNothingIsCreated)
{
    const std::string target = path("gone/sbank_01.zsb");
    // EXPECT_THROW checks only the type, so the inner handler looks at the message and throws the
    // same exception on.
    EXPECT_THROW(
        {
            try {
                saveFileSafely(target, {1});
            } catch (const SaveError& error) {
                EXPECT_NE(std::string(error.what()).find("No such file or directory"), std::string::npos) << error.what();
                throw;
            }
        },
        SaveError);
    EXPECT_TRUE(names().empty());
}

TEST_F(SaveFileTest, FolderOfTheChosenNameIsNeitherMovedNorReplaced)
{
    // A folder can be renamed just like a file, so a save that took it for an old file could move
    // it aside as a backup; the list of names would then show a second entry or another name.
    fs::create_directories(folder / "sprites.zsb" / "inside");
    EXPECT_THROW(saveFileSafely(path("sprites.zsb"), {1}), SaveError);
    EXPECT_TRUE(fs::is_directory(folder / "sprites.zsb" / "inside"));
    EXPECT_EQ(names(), std::vector<std::string>({"sprites.zsb"}));
}

TEST_F(SaveFileTest, WriteThatFailsHalfwayLeavesTheOldFileWhole)
{
    const std::string target = path("objdisp.prg");
    saveFileSafely(target, {1, 2, 3});
    // The file size limit makes the write fail after 1024 bytes (SIGXFSZ ignored, so the write reports EFBIG).
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit previous{};
    ::getrlimit(RLIMIT_FSIZE, &previous);
    rlimit small = previous;
    // Only the soft limit is lowered: a process without privileges may raise it again up to the
    // hard limit, but could not get a lowered hard limit back.
    small.rlim_cur = 1024;
    ::setrlimit(RLIMIT_FSIZE, &small);
    // The outcome is only noted here. The limit holds for every file the process writes, possibly
    // the test output too, so it is restored before anything is checked.
    bool failed = false;
    try {
        saveFileSafely(target, Bytes(4096, 0xAB));
    } catch (const SaveError&) {
        failed = true;
    }
    ::setrlimit(RLIMIT_FSIZE, &previous);
    std::signal(SIGXFSZ, previousHandler);
    EXPECT_TRUE(failed);
    EXPECT_EQ(read(target), Bytes({1, 2, 3}));
    EXPECT_EQ(names(), std::vector<std::string>({"objdisp.prg"})) << "no short file, no temporary file, no backup";
}

}  // namespace
}  // namespace zorp

namespace zorp {
namespace {

// The real operations, except that one chosen step fails once (EIO unless told), and writes go in 4-byte pieces.
class FailingOps : public FileOps {
public:
    enum Step { CreateTemp, Write, Flush, Close, Link, Rename, Unlink };
    // The occurrence counts calls of the chosen step alone, starting at 1. A number higher than
    // the save ever reaches means that nothing fails.
    FailingOps(Step step, int occurrence, int error = EIO) : step_(step), occurrence_(occurrence), error_(error) {}

    int createTemp(std::string& t) override { return failHere(CreateTemp) ? -1 : FileOps::createTemp(t); }
    ssize_t write(int fd, const void* d, size_t n) override
    {
        // Short writes force the caller to go on from where the last one stopped; 20 bytes take
        // five calls, which is what gives the "later write" row a third call to fail.
        return failHere(Write) ? -1 : FileOps::write(fd, d, std::min<size_t>(n, 4));
    }
    int flush(int fd) override { return failHere(Flush) ? -1 : FileOps::flush(fd); }
    int close(int fd) override
    {
        // The descriptor is really closed, or each simulated failure would leak one. errno is set
        // again afterwards because the real close may have changed it.
        if (failHere(Close)) {
            FileOps::close(fd);
            errno = error_;
            return -1;
        }
        return FileOps::close(fd);
    }
    int link(const std::string& a, const std::string& b) override { return failHere(Link) ? -1 : FileOps::link(a, b); }
    int rename(const std::string& a, const std::string& b) override { return failHere(Rename) ? -1 : FileOps::rename(a, b); }
    int unlink(const std::string& p) override { return failHere(Unlink) ? -1 : FileOps::unlink(p); }

private:
    bool failHere(Step step)
    {
        // The left side stops the test early, so seen_ grows only on calls of the chosen step.
        // Because the count must be equal, exactly one call fails and the same operation works
        // again during cleanup.
        if (step != step_ || ++seen_ != occurrence_)
            return false;
        errno = error_;
        return true;
    }
    Step step_;
    int occurrence_;
    int error_;
    int seen_ = 0;
};

const Bytes OldFile{'o', 'l', 'd', ' ', 'f', 'i', 'l', 'e'};
const Bytes OldBackup{'o', 'l', 'd', ' ', 'b', 'a', 'c', 'k', 'u', 'p'};

TEST_F(SaveFileTest, AFailingStepLeavesTheOldFileAndItsBackupAndNoTemporaryFile)
{
    struct Row {
        const char* name;
        FailingOps::Step step;
        int occurrence;
    };
    // A save over an old file creates two temporary names: one for the new bytes, one reserved for
    // the old file. The reserved name has to be unlinked before link can use it, as link refuses a
    // name that exists. The first rename puts the new file in place and the second turns the old
    // one into the backup, so a failure there means undoing the first.
    const Row rows[] = {
        {"creating the temporary file", FailingOps::CreateTemp, 1},
        {"the first write", FailingOps::Write, 1},
        {"a later write", FailingOps::Write, 3},
        {"the flush", FailingOps::Flush, 1},
        {"closing", FailingOps::Close, 1},
        {"reserving the old file's second name", FailingOps::CreateTemp, 2},
        {"freeing the reserved name", FailingOps::Unlink, 1},
        {"linking the old file to its second name", FailingOps::Link, 1},
        {"the move over the target", FailingOps::Rename, 1},
        {"the move over the backup (the old file goes back)", FailingOps::Rename, 2},
    };
    const std::string target = path("sbank_01.zsb");
    const std::string backup = path("sbank_01.BAK");
    for (const Row& row : rows) {
        // Both files are written anew for each row, so a row does not depend on what the one
        // before it left.
        SCOPED_TRACE(row.name);
        { std::ofstream(target, std::ios::binary) << "old file"; }
        { std::ofstream(backup, std::ios::binary) << "old backup"; }
        FailingOps ops(row.step, row.occurrence);
        try {
            saveFileSafely(target, Bytes(20, 0x55), ops);
            ADD_FAILURE() << "the save did not report the failure";
        } catch (const SaveError& error) {
            EXPECT_NE(std::string(error.what()).find(target), std::string::npos) << error.what();
            // The reason has to be that of the step that failed, even though cleanup calls made
            // afterwards may change errno.
            EXPECT_NE(std::string(error.what()).find(std::strerror(EIO)), std::string::npos) << error.what();
        }
        EXPECT_EQ(read(target), OldFile);
        EXPECT_EQ(read(backup), OldBackup);
        EXPECT_EQ(names(), (std::vector<std::string>{"sbank_01.BAK", "sbank_01.zsb"}));
    }
    // and with nothing failing, the same steps save and rotate the backup
    FailingOps none(FailingOps::Flush, 99);
    // One save never gets to a 99th flush, so nothing fails here, while the writes still go in
    // 4-byte pieces.
    saveFileSafely(target, Bytes(20, 0x55), none);
    EXPECT_EQ(read(target), Bytes(20, 0x55));
    EXPECT_EQ(read(backup), OldFile);
    EXPECT_EQ(names(), (std::vector<std::string>{"sbank_01.BAK", "sbank_01.zsb"}));
}

// What the save cannot undo or clean up is said, never passed over as a success.
TEST_F(SaveFileTest, ACleanupThatFailsIsReported)
{
    const std::string target = path("sbank_01.zsb");
    const std::string backup = path("sbank_01.BAK");
    { std::ofstream(target, std::ios::binary) << "old file"; }
    { std::ofstream(backup, std::ios::binary) << "old backup"; }
    {
        SCOPED_TRACE("the temporary file of a failed save cannot be removed");
        // The failing flush ends the save before the old file is touched, so the first unlink is
        // the one that should clear away the temporary file, and the base class fails exactly that
        // one.
        struct FlushAndUnlinkFail : FailingOps {
            using FailingOps::FailingOps;
            int flush(int) override
            {
                errno = EIO;
                return -1;
            }
        } failing(FailingOps::Unlink, 1);
        try {
            saveFileSafely(target, Bytes(4, 1), failing);
            ADD_FAILURE() << "no failure reported";
        } catch (const SaveError& error) {
            EXPECT_NE(std::string(error.what()).find("could not be removed"), std::string::npos) << error.what();
        }
        EXPECT_EQ(read(target), OldFile);
        // Clears the file left behind on purpose, since the next block counts the names in the
        // folder.
        for (const std::string& name : names())
            if (name.starts_with("."))
                fs::remove(path(name));
    }
    {
        SCOPED_TRACE("the backup move fails and so does the move back");
        struct BothMovesFail : FailingOps {
            using FailingOps::FailingOps;
            int renames = 0;
            int rename(const std::string& a, const std::string& b) override
            {
                // The first rename, new file over target, goes through. The second, old file to
                // backup, fails, and so does the third, which would put the old file back.
                if (++renames >= 2) {
                    errno = EIO;
                    return -1;
                }
                return FileOps::rename(a, b);
            }
        } failing(FailingOps::Flush, 99);
        try {
            saveFileSafely(target, Bytes(4, 2), failing);
            ADD_FAILURE() << "no failure reported";
        } catch (const SaveError& error) {
            EXPECT_NE(std::string(error.what()).find("the old one is kept as"), std::string::npos) << error.what();
        }
        // With the move back impossible, three versions remain: the new bytes under the target,
        // the older backup untouched, and the old file under its second name.
        EXPECT_EQ(read(target), Bytes(4, 2));
        EXPECT_EQ(read(backup), OldBackup);
        EXPECT_EQ(names().size(), 3u) << "the old file kept under its second name";
    }
}

// A file system without hard links: the old file is copied to its second name instead.
TEST_F(SaveFileTest, WithoutHardLinksTheOldFileIsCopiedToTheBackup)
{
    const std::string target = path("sbank_01.zsb");
    // Only the error code separates this case from the EIO row above: these two mean that the file
    // system has no hard links and lead to a copy, while EIO from link makes the save fail.
    for (const int error : {EPERM, EOPNOTSUPP}) {
        SCOPED_TRACE(std::strerror(error));
        { std::ofstream(target, std::ios::binary) << "old file"; }
        FailingOps ops(FailingOps::Link, 1, error);
        saveFileSafely(target, Bytes(3, 9), ops);
        EXPECT_EQ(read(target), Bytes(3, 9));
        EXPECT_EQ(read(path("sbank_01.BAK")), OldFile);
        EXPECT_EQ(names(), (std::vector<std::string>{"sbank_01.BAK", "sbank_01.zsb"}));
    }
}

// Counts every file operation and kills its own process just before the chosen one.
class KillingOps : public FileOps {
public:
    explicit KillingOps(int killAt) : killAt_(killAt) {}
    // The comma operator runs step() first, so in each of these methods the kill comes before the
    // real operation has any effect.
    int createTemp(std::string& t) override { return step(), FileOps::createTemp(t); }
    // Pieces of 3 bytes split the 12-byte new file into four writes, so some of the kills leave a
    // temporary file that is only partly written.
    ssize_t write(int fd, const void* d, size_t n) override { return step(), FileOps::write(fd, d, std::min<size_t>(n, 3)); }
    int flush(int fd) override { return step(), FileOps::flush(fd); }
    int close(int fd) override { return step(), FileOps::close(fd); }
    int link(const std::string& a, const std::string& b) override { return step(), FileOps::link(a, b); }
    int rename(const std::string& a, const std::string& b) override { return step(), FileOps::rename(a, b); }
    int unlink(const std::string& p) override { return step(), FileOps::unlink(p); }

private:
    // SIGKILL cannot be caught, so no handler, destructor or cleanup in the save gets to run.
    void step()
    {
        if (++seen_ == killAt_)
            ::kill(::getpid(), SIGKILL);
    }
    int killAt_;
    int seen_ = 0;
};

// The save in a child process killed before its 1st, 2nd, ... file operation, until one run completes: after
// every kill the name holds the complete old or new file and the backup a complete earlier version, and the next
// save removes what the killed one left.
TEST_F(SaveFileTest, AKillAtAnyStepLeavesTheOldOrTheNewFileAndACompleteBackup)
{
    for (const BackupStyle style : {BackupStyle::Export, BackupStyle::Project}) {
        SCOPED_TRACE(style == BackupStyle::Export ? "export" : "project");
        const std::string target = path(style == BackupStyle::Export ? "objdisp.prg" : "k.zorp");
        const std::string backup = backupPathFor(target, style);
        // The versions differ in length as well as content, so the byte counts in the failure
        // messages tell which one was found, or that it was cut short.
        const Bytes older(10, 'a'), oldFile(11, 'b'), newFile(12, 'c');
        bool completed = false;
        // Each round kills one operation later, until the child ends by itself because killAt lies
        // beyond its last operation. The bound of 100 stops the loop if that never happens, and
        // the check of completed after it then fails.
        for (int killAt = 1; !completed && killAt < 100; ++killAt) {
            SCOPED_TRACE(killAt);
            { std::ofstream(backup, std::ios::binary).write(reinterpret_cast<const char*>(older.data()), 10); }
            { std::ofstream(target, std::ios::binary).write(reinterpret_cast<const char*>(oldFile.data()), 11); }
            const pid_t child = ::fork();
            ASSERT_GE(child, 0);
            // The child must leave through _exit: returning would run the rest of the test and
            // TearDown a second time and delete the folder under the parent.
            if (child == 0) {
                KillingOps ops(killAt);
                try {
                    saveFileSafely(target, newFile, ops, style);
                } catch (...) {
                    ::_exit(1);
                }
                ::_exit(0);
            }
            int status = 0;
            ASSERT_EQ(::waitpid(child, &status, 0), child);
            // True only if the child ended by itself; a killed child reports a signal instead. An
            // exception in the child also counts as ending by itself, so the exit status is
            // checked separately.
            completed = WIFEXITED(status);
            if (completed) {
                EXPECT_EQ(WEXITSTATUS(status), 0);
            }
            const Bytes now = read(target);
            EXPECT_TRUE(now == oldFile || now == newFile) << "the name holds " << now.size() << " bytes";
            // Until the old file is moved onto the backup name the backup is still the older one,
            // afterwards it is the old file. Nothing in between, such as an empty or partial
            // backup, is accepted.
            const Bytes kept = read(backup);
            EXPECT_TRUE(kept == older || kept == oldFile) << "the backup holds " << kept.size() << " bytes";
            if (completed) {
                EXPECT_EQ(now, newFile);
                EXPECT_EQ(kept, oldFile);
            }
        }
        EXPECT_TRUE(completed);
        saveFileSafely(target, newFile, systemFileOps(), style);
        EXPECT_EQ(names().size(), 2u) << "the temporary files of the killed saves are gone";
        // Leaves the folder empty, so the count of two names holds for the second style as well.
        fs::remove(target);
        fs::remove(backup);
    }
}

TEST_F(SaveFileTest, LeftoversOfEndedSavesAreRemovedThoseOfRunningOnesKept)
{
    // This child exits at once and is reaped by waitpid; without that it would stay a zombie,
    // whose process number still counts as in use.
    const pid_t ended = ::fork();
    if (ended == 0)
        ::_exit(0);
    ::waitpid(ended, nullptr, 0);
    const std::string dead = std::string(SaveTempPrefix) + std::to_string(ended) + "-AbC123";
    // The parent process is still running and is not the one doing the save, so its file stands
    // for another save in progress.
    const std::string alive = std::string(SaveTempPrefix) + std::to_string(::getppid()) + "-AbC123";
    const std::string other = ".zorp-notes";
    for (const std::string& name : {dead, alive, other})
        std::ofstream(path(name)) << "x";
    EXPECT_TRUE(saveFileSafely(path("a.prg"), {1}).empty());
    EXPECT_EQ(names(), (std::vector<std::string>{alive, other, "a.prg"}));
    // one that cannot be removed is said, and the save is done all the same
    std::ofstream(path(dead)) << "x";
    // The save succeeds although its first unlink fails, so that call must be the one for the
    // leftover, made before the save frees its own reserved name, where a failure would end the
    // save.
    FailingOps ops(FailingOps::Unlink, 1);
    const std::vector<std::string> notes = saveFileSafely(path("a.prg"), {2}, ops);
    // Stops the test here if the count is wrong, because notes[0] is read next.
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_NE(notes[0].find(dead), std::string::npos) << notes[0];
    EXPECT_EQ(read(path("a.prg")), Bytes({2}));
}

TEST_F(SaveFileTest, ALinkIsFollowedItsFileReplacedAndTheLinkKept)
{
    fs::create_directory(folder / "real");
    saveFileSafely(path("real/sprites.prg"), {1});
    // The link texts are relative and resolve from the folder that holds the link, not from the
    // working directory. The second link points to a file that does not exist yet, and saving
    // through it creates that file.
    fs::create_symlink("real/sprites.prg", folder / "link.prg");
    fs::create_symlink("real/new.prg", folder / "dangling.prg");
    saveFileSafely(path("link.prg"), {2});
    saveFileSafely(path("dangling.prg"), {3});
    EXPECT_TRUE(fs::is_symlink(folder / "link.prg"));
    EXPECT_TRUE(fs::is_symlink(folder / "dangling.prg"));
    EXPECT_EQ(read(path("real/sprites.prg")), Bytes({2}));
    EXPECT_EQ(read(path("real/sprites.BAK")), Bytes({1})) << "the backup beside the file, not beside the link";
    EXPECT_EQ(read(path("real/new.prg")), Bytes({3}));
    EXPECT_EQ(names(), (std::vector<std::string>{"dangling.prg", "link.prg", "real"}));
}

TEST_F(SaveFileTest, SpecialFilesAreRefusedAndNothingIsTouched)
{
    // Moving a new file over a FIFO would replace it with an ordinary file, and opening it for
    // writing waits until a reader comes, so the refusal has to come before either.
    ASSERT_EQ(::mkfifo(path("fifo").c_str(), 0600), 0);
    const bool root = ::geteuid() == 0;
    // Creating a device node needs root's rights, so its row is added only then.
    if (root) {
        ASSERT_EQ(::mknod(path("device").c_str(), S_IFCHR | 0600, ::makedev(1, 3)), 0);
    }
    fs::create_symlink("fifo", folder / "fifo-link");
    struct Row {
        const char* name;
        // A word the message must contain, so that the user learns what kind of file stands in the
        // way.
        const char* says;
    };
    std::vector<Row> rows = {{"fifo", "FIFO"}, {"fifo-link", "FIFO"}};
    if (root)
        rows.push_back({"device", "device"});
    const std::vector<std::string> before = names();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        try {
            saveFileSafely(path(row.name), {1});
            ADD_FAILURE() << "saved over a special file";
        } catch (const SaveError& error) {
            EXPECT_NE(std::string(error.what()).find(row.says), std::string::npos) << error.what();
        }
        EXPECT_EQ(names(), before);
    }
    EXPECT_EQ(fs::status(path("fifo")).type(), fs::file_type::fifo);
    if (root) {
        EXPECT_EQ(fs::status(path("device")).type(), fs::file_type::character);
    }
}

TEST_F(SaveFileTest, TheProjectsBackupIsNoExportsBackup)
{
    // A project backup adds ".bak" to the whole name, while an export's replaces the extension, so
    // work.zorp and work.prg do not compete for one backup name.
    EXPECT_EQ(backupPathFor("/w/work.zorp", BackupStyle::Project), "/w/work.zorp.bak");
    const std::string project = path("work.zorp");
    saveFileSafely(project, {1}, systemFileOps(), BackupStyle::Project);
    saveFileSafely(project, {2}, systemFileOps(), BackupStyle::Project);
    saveFileSafely(path("work.prg"), {7});
    saveFileSafely(path("work.prg"), {8});
    saveFileSafely(path("work.prg"), {9});
    // The three export saves came later, yet the project's first version is still there; under a
    // shared name they would have replaced it.
    EXPECT_EQ(read(path("work.zorp.bak")), Bytes({1}));
    EXPECT_EQ(read(path("work.BAK")), Bytes({8}));
}

TEST_F(SaveFileTest, AFullDiskIsReportedAndLosesNothing)
{
    const std::string disk = path("tiny");
    fs::create_directory(disk);
    const std::string mount = "mount -t tmpfs -o size=64k zorp-tiny '" + disk + "' 2>/dev/null";
    if (std::system(mount.c_str()) != 0)
        GTEST_SKIP() << "cannot mount a tiny tmpfs here (needs root and mount rights); full-disk case not run";
    // The destructor unmounts when the test body ends in any way, including by an exception, and
    // so before TearDown removes the folder.
    struct Unmount {
        std::string disk;
        ~Unmount() { std::system(("umount '" + disk + "'").c_str()); }
    } unmount{disk};

    const std::string target = disk + "/object.prg";
    saveFileSafely(target, Bytes(1000, 1));
    saveFileSafely(target, Bytes(1000, 2));  // now there is a backup too
    {
        std::ofstream filler(disk + "/filler", std::ios::binary);
        const std::vector<char> block(4096, 'x');
        // The flush pushes each block out to the file, so a full disk sets the stream's error
        // state, which ends the loop at the next write.
        while (filler.write(block.data(), static_cast<std::streamsize>(block.size())))
            filler.flush();
    }
    EXPECT_THROW(saveFileSafely(target, Bytes(20000, 3)), SaveError);
    EXPECT_EQ(read(target), Bytes(1000, 2));
    EXPECT_EQ(read(disk + "/object.BAK"), Bytes(1000, 1));
    size_t entries = 0;
    // A name starting with a dot counts as 100, so a total of 3 can only mean three ordinary
    // files: the target, its backup and the filler.
    for (const auto& entry : fs::directory_iterator(disk))
        entries += entry.path().filename().string()[0] == '.' ? 100 : 1;
    EXPECT_EQ(entries, 3u) << "no temporary file may stay behind";
}

}  // namespace
}  // namespace zorp
