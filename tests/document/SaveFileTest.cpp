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
        std::string pattern = (fs::temp_directory_path() / "zorp-save-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        folder = pattern;
    }
    void TearDown() override
    {
        std::error_code ignored;
        fs::permissions(folder, fs::perms::owner_all, fs::perm_options::add, ignored);
        fs::remove_all(folder, ignored);
    }

    std::string path(const std::string& name) const { return (folder / name).string(); }

    static Bytes read(const std::string& file)
    {
        std::ifstream in(file, std::ios::binary);
        return Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }

    std::vector<std::string> names() const
    {
        std::vector<std::string> list;
        for (const auto& entry : fs::directory_iterator(folder))
            list.push_back(entry.path().filename().string());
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
    fs::current_path(folder / "work");
    saveFileSafely(path("out/objdisp.prg"), {1});
    saveFileSafely(path("out/objdisp.prg"), {2});
    fs::current_path(before);
    EXPECT_EQ(read(path("out/objdisp.BAK")), Bytes({1}));
    EXPECT_TRUE(fs::is_empty(folder / "work"));
    EXPECT_EQ(backupPathFor("/a/b.c/name.ext"), "/a/b.c/name.BAK");
    EXPECT_EQ(backupPathFor("noext"), "noext.BAK");
}

TEST_F(SaveFileTest, EmptyPayloadGivesAnEmptyFileWithOrdinaryRights)
{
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
        EXPECT_GT(message.rfind(": "), message.find(target)) << "ends in the system's reason: " << message;
    }
    fs::permissions(folder, fs::perms::owner_all);
    EXPECT_EQ(read(target), Bytes({7, 7}));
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
        fs::remove(target);
        fs::remove(path(stem + ".BAK"));
    }
    // Without an extension the backup name is 4 bytes longer: at the limit there is no backup name, so saving over
    // the file is refused and the file stays as it was.
    const std::string bare = path(std::string(static_cast<size_t>(limit), 'b'));
    saveFileSafely(bare, {1});
    try {
        saveFileSafely(bare, {2});
        ADD_FAILURE() << "a save without its backup was reported as done";
    } catch (const SaveError& error) {
        EXPECT_NE(std::string(error.what()).find(std::strerror(ENAMETOOLONG)), std::string::npos) << error.what();
    }
    EXPECT_EQ(read(bare), Bytes({1}));
    EXPECT_EQ(names().size(), 1u) << "no temporary file stays";
}

TEST_F(SaveFileTest, MissingFolderIsReportedAndNothingIsCreated)
{
    const std::string target = path("gone/sbank_01.zsb");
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
    small.rlim_cur = 1024;
    ::setrlimit(RLIMIT_FSIZE, &small);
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

// The real operations, except that one chosen step fails once with EIO, and writes go in 4-byte pieces.
class FailingOps : public FileOps {
public:
    enum Step { CreateTemp, Write, Flush, Close, Rename };
    FailingOps(Step step, int occurrence) : step_(step), occurrence_(occurrence) {}

    int createTemp(std::string& t) override { return failHere(CreateTemp) ? -1 : FileOps::createTemp(t); }
    ssize_t write(int fd, const void* d, size_t n) override
    {
        return failHere(Write) ? -1 : FileOps::write(fd, d, std::min<size_t>(n, 4));
    }
    int flush(int fd) override { return failHere(Flush) ? -1 : FileOps::flush(fd); }
    int close(int fd) override
    {
        if (failHere(Close)) {
            FileOps::close(fd);
            errno = EIO;
            return -1;
        }
        return FileOps::close(fd);
    }
    int rename(const std::string& a, const std::string& b) override { return failHere(Rename) ? -1 : FileOps::rename(a, b); }

private:
    bool failHere(Step step)
    {
        if (step != step_ || ++seen_ != occurrence_)
            return false;
        errno = EIO;
        return true;
    }
    Step step_;
    int occurrence_;
    int seen_ = 0;
};

TEST_F(SaveFileTest, AFailingStepLeavesTheOldFileAndItsBackupAndNoTemporaryFile)
{
    struct Row {
        const char* name;
        FailingOps::Step step;
        int occurrence;
    };
    const Row rows[] = {
        {"creating the temporary file", FailingOps::CreateTemp, 1},
        {"reserving the old backup's parking name", FailingOps::CreateTemp, 2},
        {"the first write", FailingOps::Write, 1},
        {"a later write", FailingOps::Write, 3},
        {"the flush", FailingOps::Flush, 1},
        {"closing", FailingOps::Close, 1},
        {"closing the parking placeholder", FailingOps::Close, 2},
        {"moving the old backup aside", FailingOps::Rename, 1},
        {"the backup rename", FailingOps::Rename, 2},
        {"the final rename", FailingOps::Rename, 3},
    };
    const std::string target = path("sbank_01.zsb");
    const std::string backup = path("sbank_01.BAK");
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        { std::ofstream(target, std::ios::binary) << "old file"; }
        { std::ofstream(backup, std::ios::binary) << "old backup"; }
        FailingOps ops(row.step, row.occurrence);
        try {
            saveFileSafely(target, Bytes(20, 0x55), ops);
            ADD_FAILURE() << "the save did not report the failure";
        } catch (const SaveError& error) {
            EXPECT_NE(std::string(error.what()).find(target), std::string::npos) << error.what();
            EXPECT_NE(std::string(error.what()).find(std::strerror(EIO)), std::string::npos) << error.what();
        }
        EXPECT_EQ(read(target), Bytes({'o', 'l', 'd', ' ', 'f', 'i', 'l', 'e'}));
        EXPECT_EQ(read(backup), Bytes({'o', 'l', 'd', ' ', 'b', 'a', 'c', 'k', 'u', 'p'}));
        EXPECT_EQ(names(), (std::vector<std::string>{"sbank_01.BAK", "sbank_01.zsb"}));
    }
    // and with nothing failing, the same steps save and rotate the backup
    FailingOps none(FailingOps::Flush, 99);
    saveFileSafely(target, Bytes(20, 0x55), none);
    EXPECT_EQ(read(target), Bytes(20, 0x55));
    EXPECT_EQ(read(backup), Bytes({'o', 'l', 'd', ' ', 'f', 'i', 'l', 'e'}));
    EXPECT_EQ(names(), (std::vector<std::string>{"sbank_01.BAK", "sbank_01.zsb"}));
}

TEST_F(SaveFileTest, AFullDiskIsReportedAndLosesNothing)
{
    const std::string disk = path("tiny");
    fs::create_directory(disk);
    const std::string mount = "mount -t tmpfs -o size=64k zorp-tiny '" + disk + "' 2>/dev/null";
    if (std::system(mount.c_str()) != 0)
        GTEST_SKIP() << "cannot mount a tiny tmpfs here (needs root and mount rights); full-disk case not run";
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
        while (filler.write(block.data(), static_cast<std::streamsize>(block.size())))
            filler.flush();
    }
    EXPECT_THROW(saveFileSafely(target, Bytes(20000, 3)), SaveError);
    EXPECT_EQ(read(target), Bytes(1000, 2));
    EXPECT_EQ(read(disk + "/object.BAK"), Bytes(1000, 1));
    size_t entries = 0;
    for (const auto& entry : fs::directory_iterator(disk))
        entries += entry.path().filename().string()[0] == '.' ? 100 : 1;
    EXPECT_EQ(entries, 3u) << "no temporary file may stay behind";
}

}  // namespace
}  // namespace zorp
