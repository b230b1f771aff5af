#include "export/DisplayerImage.h"

#include <gtest/gtest.h>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace zorp {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

class DisplayerImageTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string pattern = (fs::temp_directory_path() / "zorp-disp-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        root = pattern;
        fs::create_directory(root / "start");
        fs::create_directory(root / "program");
    }
    void TearDown() override { fs::remove_all(root); }

    std::string folder(const char* name) const { return (root / name).string(); }
    void write(const char* where, const Bytes& bytes) const
    {
        std::ofstream out(root / where / "disp.prg", std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    DisplayerLoad load() const { return loadDisplayerImage({folder("start"), folder("program")}, "disp.prg"); }

    fs::path root;
};

Bytes imageWithStart(const Bytes& start)
{
    Bytes image(DisplayerImageSize, 0x01);
    std::copy(start.begin(), start.end(), image.begin());
    return image;
}

TEST_F(DisplayerImageTest, FileBytesGoOverAnImageOfOnes)
{
    struct Row {
        const char* name;
        size_t length;
        DisplayerStatus status;
        Bytes image;
    };
    Bytes exact(258);
    for (size_t i = 0; i < exact.size(); ++i)
        exact[i] = static_cast<uint8_t>(i * 7);
    const std::vector<Row> rows = {
        {"short file: its bytes, then 0x01", 3, DisplayerStatus::Ok, imageWithStart({0x00, 0x1A, 0x4C})},
        {"258 bytes fill the image exactly", 258, DisplayerStatus::Ok, exact},
        {"empty file leaves all ones", 0, DisplayerStatus::Ok, imageWithStart({})},
        {"259 bytes are refused and nothing is copied", 259, DisplayerStatus::TooLong, imageWithStart({})},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Bytes file = row.status == DisplayerStatus::TooLong ? Bytes(row.length, 0x99) : Bytes(row.image.begin(), row.image.begin() + static_cast<long>(row.length));
        write("start", file);
        const DisplayerLoad result = load();
        EXPECT_EQ(result.status, row.status);
        EXPECT_EQ(result.length, row.length);
        EXPECT_EQ(result.path, folder("start") + "/disp.prg");
        EXPECT_EQ(Bytes(result.image.begin(), result.image.end()), row.image);
    }
}

TEST_F(DisplayerImageTest, StartDirectoryFirstThenTheProgramFolder)
{
    DisplayerLoad missing = load();
    EXPECT_EQ(missing.status, DisplayerStatus::Missing);
    EXPECT_EQ(Bytes(missing.image.begin(), missing.image.end()), imageWithStart({}));

    fs::create_directory(root / "start" / "disp.prg");  // a folder of that name is no displayer
    write("program", {0xAA});
    DisplayerLoad beside = load();
    EXPECT_EQ(beside.status, DisplayerStatus::Ok);
    EXPECT_EQ(beside.path, folder("program") + "/disp.prg");
    EXPECT_EQ(beside.image[0], 0xAA);

    fs::remove(root / "start" / "disp.prg");
    write("start", {0xBB});
    EXPECT_EQ(load().image[0], 0xBB);
}

TEST(DisplayerFoldersTest, InstalledShareFolderComesLast)
{
    struct Row {
        const char* name;
        std::string start, program;
        std::vector<std::string> folders;
    };
    const std::vector<Row> rows = {
        {"installed program", "/home/a", "/usr/bin", {"/home/a", "/usr/bin", "/usr/share/zorp"}},
        {"program in a build folder", "/w", "/w/build", {"/w", "/w/build", "/w/share/zorp"}},
        {"no start directory", "", "/opt/z/bin", {"/opt/z/bin", "/opt/z/share/zorp"}},
        {"no program folder", "/w", "", {"/w"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(displayerFolders(row.start, row.program), row.folders);
    }
}

}  // namespace
}  // namespace zorp
