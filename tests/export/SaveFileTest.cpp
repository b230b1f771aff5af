#include "export/SaveFile.h"

#include <gtest/gtest.h>
#include <csignal>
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
