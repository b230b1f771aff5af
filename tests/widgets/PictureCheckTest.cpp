#include "widgets/BitmapFixture.h"
#include "widgets/PictureCheck.h"

#include <gtest/gtest.h>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace zorp {
namespace {

using Bytes = std::vector<uint8_t>;
using fixture::Bitmap;
using fixture::fromBase64;
using fixture::put16;

Bitmap truecolour(int width, int height)
{
    Bitmap bitmap;
    bitmap.width = width;
    bitmap.height = height;
    bitmap.pixels.assign(static_cast<size_t>((width * 3 + 3) / 4 * 4) * height, 0x7F);
    return bitmap;
}

TEST(PictureCheck, WellFormedBitmapsPassUndecoded)
{
    Bitmap indexed;
    indexed.width = 3;
    indexed.height = -1;  // top-down
    indexed.bits = 4;
    indexed.palette = {0x000000, 0xFFFFFF, 0x123456};
    indexed.pixels = {0x12, 0x00, 0, 0};
    Bitmap fields;
    fields.bits = 16;
    fields.compression = 3;
    fields.masks = {0xF800, 0x07E0, 0x001F};
    fields.pixels = Bytes(8, 0xFF);
    for (const Bitmap& bitmap : {truecolour(16, 16), truecolour(1, 1), indexed, fields}) {
        const PictureCheck check = checkWindowsBitmap(bitmap.bytes());
        EXPECT_EQ(check.problem, "");
        EXPECT_FALSE(check.decoded);
    }
}

TEST(PictureCheck, BrokenBitmapsAreRefusedWithTheReason)
{
    struct Row {
        const char* name;
        Bytes file;
        std::string problem;
    };
    std::vector<Row> rows;
    Bytes shortByOne = truecolour(16, 16).bytes();
    shortByOne.pop_back();
    rows.push_back({"16 x 16 24-bit without its last byte", shortByOne, "is shorter than its picture needs: 1 byte missing"});
    Bytes padded = truecolour(3, 2).bytes();  // rows of 9 bytes padded to 12: the last row's padding is needed too
    padded.resize(padded.size() - 2);
    rows.push_back({"last row's padding missing", padded, "is shorter than its picture needs: 2 bytes missing"});
    rows.push_back({"27 bytes claiming 1031 x 1 pixels", fromBase64("Qk08AAAAAQAAACAAAAAMAA0ABwQBAAEAEAAA"),
                    "has a bitmap header of 851980 bytes, which is not one of the Windows bitmap headers"});
    Bitmap far = truecolour(2, 2);
    far.offset = 100000;
    rows.push_back({"pixel offset 100000", far.bytes(), "has its pixel data at offset 100000, past its end (70 bytes)"});
    for (int64_t offset : {0, 14, -4}) {
        Bitmap early = truecolour(2, 2);
        early.offset = offset;
        rows.push_back({"pixel offset inside the headers", early.bytes(),
                        "has its pixel data at offset " + std::to_string(offset) + ", inside its headers (they end at byte 54)"});
    }
    Bitmap wide;
    wide.bits = 32;
    wide.compression = 3;
    wide.masks = {0x3FF00000, 0x000FFC00, 0x000003FF};
    wide.pixels = Bytes(16, 0xFF);
    rows.push_back({"10-bit channels", wide.bytes(), "has a colour mask 0x3FF00000 of 10 bits; ZORP reads at most 8 bits a colour"});
    Bitmap zero = wide;
    zero.masks = {0, 0, 0};
    rows.push_back({"all-zero masks", zero.bytes(), "has a colour mask of 0, which gives no colour"});
    Bitmap gappy = wide;
    gappy.masks = {0x00FF0000, 0x0000F0F0, 0x0000000F};
    rows.push_back({"mask with a gap", gappy.bytes(), "has a colour mask 0x0000F0F0 that is not one run of bits"});
    Bitmap overlap = wide;
    overlap.masks = {0x00FF0000, 0x0000FF00, 0x0000FF00};
    rows.push_back({"overlapping masks", overlap.bytes(), "has overlapping colour masks"});
    Bitmap outside = wide;
    outside.bits = 16;
    outside.masks = {0x00FF0000, 0x0000FF00, 0x000000FF};
    outside.pixels = Bytes(8, 0);
    rows.push_back({"16-bit mask beyond the pixel", outside.bytes(), "has a colour mask 0x00FF0000 beyond its 16-bit pixels"});
    Bitmap beyondPalette;
    beyondPalette.bits = 8;
    beyondPalette.height = 1;
    beyondPalette.palette = {0x112233, 0x445566};
    beyondPalette.pixels = {1, 5, 0, 0};
    rows.push_back({"index 5 of 2 colours", beyondPalette.bytes(),
                    "uses colour index 5 at pixel (1, 0), beyond its palette of 2 colours"});
    Bitmap bigPalette = beyondPalette;
    bigPalette.bits = 1;
    bigPalette.palette = {1, 2, 3};
    rows.push_back({"3 colours for 1-bit pixels", bigPalette.bytes(), "has a palette of 3 colours, more than its 1-bit pixels can use"});
    Bitmap rleTopDown;
    rleTopDown.bits = 8;
    rleTopDown.compression = 1;
    rleTopDown.height = -2;
    rleTopDown.palette = {0};
    rleTopDown.pixels = {0, 1};
    rows.push_back({"run-length rows top-down", rleTopDown.bytes(), "is a run-length bitmap stored top-down, which a Windows bitmap cannot be"});
    Bitmap rleCut = rleTopDown;
    rleCut.height = 2;
    rleCut.pixels = {2, 0, 0, 0};
    rows.push_back({"run-length data without its end mark", rleCut.bytes(),
                    "is shorter than its picture needs: its run-length data stops before the end-of-picture mark"});
    Bitmap rleIndex = rleCut;
    rleIndex.pixels = {0, 0, 2, 1, 0, 1};
    rows.push_back({"run-length index beyond the palette", rleIndex.bytes(),
                    "uses colour index 1 at pixel (0, 0), beyond its palette of 1 colour"});
    Bitmap jpeg = truecolour(2, 2);
    jpeg.compression = 4;
    rows.push_back({"embedded JPEG", jpeg.bytes(), "uses compression method 4 with 24-bit pixels, which ZORP does not read"});
    Bitmap empty = truecolour(2, 2);
    empty.width = 0;
    rows.push_back({"no pixels", empty.bytes(), "has no pixels (0 x 2)"});
    Bytes huge = fromBase64("Qk2uAAAAigAAAHwAAAAEAAAAAxAA6AEAGAAAAAAAJAAAAA==");
    rows.push_back({"4099 x -6144 pixels", huge, "is 4099 x 6144 pixels, larger than the 4096 x 4096 ZORP can hold"});
    rows.push_back({"wider than ZORP holds, though of few pixels", truecolour(4097, 1).bytes(),
                    "is 4097 x 1 pixels, larger than the 4096 x 4096 ZORP can hold"});
    Bytes headerOnly = truecolour(2, 2).bytes();
    headerOnly.resize(30);
    rows.push_back({"cut inside the header", headerOnly, "is shorter than its headers: 24 bytes missing"});

    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(checkPictureBytes(row.file).problem, row.problem);
    }
}

TEST(PictureCheck, RunLengthSkipsTakePaletteEntryZero)
{
    Bitmap only;  // 64 x 64 RLE8 whose data is only the end-of-picture mark
    only.width = 64;
    only.height = 64;
    only.bits = 8;
    only.compression = 1;
    only.palette = {0xA0B0C0, 0x010203};
    only.pixels = {0x00, 0x01};
    PictureCheck check = checkWindowsBitmap(only.bytes());
    ASSERT_EQ(check.problem, "");
    ASSERT_TRUE(check.decoded);
    EXPECT_EQ(check.pixels, std::vector<uint32_t>(64 * 64, 0xFFA0B0C0));

    // 4 x 3 RLE8, rows stored bottom-up: a run, a delta of one pixel right and one row up, an absolute run (padded
    // to a whole word) cut at the row's end, then the end mark before the top row.
    Bitmap runs = only;
    runs.width = 4;
    runs.height = 3;
    runs.palette = {0x000000, 0x111111, 0x222222, 0x333333};
    runs.pixels = {2, 1, 0, 2, 1, 1, 0, 3, 3, 2, 1, 0x77, 0, 1};
    check = checkWindowsBitmap(runs.bytes());
    ASSERT_EQ(check.problem, "");
    const uint32_t o = 0xFF000000, a = 0xFF111111, b = 0xFF222222, c = 0xFF333333;
    EXPECT_EQ(check.pixels, std::vector<uint32_t>({o, o, o, o,  //
                                                   o, o, o, c,  // row 1 from x 3: the absolute run 3, 2, 1 is cut
                                                   a, a, o, o}));

    // RLE4: a run alternates its two indices; an absolute run of 5 indices takes 3 bytes, padded to 4 (a word).
    Bitmap nibbles = runs;
    nibbles.bits = 4;
    nibbles.compression = 2;
    nibbles.width = 5;
    nibbles.height = 2;
    nibbles.pixels = {5, 0x12, 0, 0, 0, 5, 0x32, 0x10, 0x30, 0x77, 0, 1};
    check = checkWindowsBitmap(nibbles.bytes());
    ASSERT_EQ(check.problem, "");
    EXPECT_EQ(check.pixels, std::vector<uint32_t>({c, b, a, o, c,  //
                                                   a, b, a, b, a}));
}

// GIFs are decoded whole or refused: a file cut anywhere before its picture's last code is refused.
TEST(PictureCheck, GifIsReadWholeOrRefused)
{
    std::vector<uint8_t> indices(40 * 30);
    for (size_t i = 0; i < indices.size(); ++i)
        indices[i] = static_cast<uint8_t>(i * 7);
    const auto grey = [](int i) { return static_cast<uint32_t>(i) * 0x010101u; };
    const Bytes whole = fixture::gif(40, 30, indices, grey);
    const PictureCheck check = checkPictureBytes(whole);
    ASSERT_EQ(check.problem, "");
    ASSERT_TRUE(check.decoded);
    ASSERT_EQ(check.pixels.size(), indices.size());
    for (size_t i = 0; i < indices.size(); ++i)
        ASSERT_EQ(check.pixels[i], 0xFF000000u | grey(indices[i])) << i;
    Bytes noTrailer = whole;
    noTrailer.pop_back();
    EXPECT_EQ(checkPictureBytes(noTrailer).problem, "") << "the picture is whole without the trailer";
    for (size_t length = 6; length + 4 < whole.size(); length += 7) {
        SCOPED_TRACE(length);
        const Bytes cut(whole.begin(), whole.begin() + static_cast<long>(length));
        EXPECT_NE(checkPictureBytes(cut).problem, "");
    }
    const Bytes half(whole.begin(), whole.begin() + static_cast<long>(whole.size() / 2));
    EXPECT_EQ(checkPictureBytes(half).problem, "is shorter than its picture needs: its image data is cut off");

    // A picture whose data ends (with its end code) before its last pixel is refused too.
    const Bytes shortData = fixture::gif(40, 30, std::vector<uint8_t>(indices.begin(), indices.begin() + 100), grey);
    EXPECT_EQ(checkPictureBytes(shortData).problem, "is shorter than its picture needs: its image data is cut off");
    // An index beyond a smaller colour table: a 2-colour table (flags F0) leaves index 2 without a colour.
    Bytes smallTable = fixture::gif(2, 1, {1, 2}, grey);
    smallTable[10] = 0xF0;
    smallTable.erase(smallTable.begin() + 13 + 6, smallTable.begin() + 13 + 768);
    EXPECT_EQ(checkPictureBytes(smallTable).problem,
              "uses colour index 2 at pixel (1, 0) of its picture, beyond its colour table of 2 colours");
}

TEST(PictureCheck, PngChunkRunningPastTheEndIsRefused)
{
    // Signature, an IHDR of a 1 x 1 grey picture, an IDAT, IEND (CRCs are the decoder's business).
    Bytes png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    auto chunk = [&](const char* type, Bytes data) {
        const uint32_t length = static_cast<uint32_t>(data.size());
        png.insert(png.end(), {static_cast<uint8_t>(length >> 24), static_cast<uint8_t>(length >> 16),
                               static_cast<uint8_t>(length >> 8), static_cast<uint8_t>(length)});
        png.insert(png.end(), type, type + 4);
        png.insert(png.end(), data.begin(), data.end());
        png.insert(png.end(), 4, 0);
    };
    chunk("IHDR", {0, 0, 0, 1, 0, 0, 0, 1, 8, 0, 0, 0, 0});
    chunk("IDAT", {0x78, 0x9C, 0x63, 0x60, 0, 0, 0, 2, 0, 1});
    chunk("IEND", {});
    EXPECT_EQ(checkPictureBytes(png).problem, "");
    const std::string cut = "is shorter than its picture needs: its chunk data is cut off";
    EXPECT_EQ(checkPictureBytes(Bytes(png.begin(), png.end() - 1)).problem, cut) << "IEND's CRC cut";
    EXPECT_EQ(checkPictureBytes(Bytes(png.begin(), png.begin() + 40)).problem, cut) << "cut inside IDAT";
    Bytes huge = png;
    huge[8 + 25] = 0x7C;  // the IDAT's length becomes 0x7C00000A
    EXPECT_EQ(checkPictureBytes(huge).problem, cut);
    huge[8 + 25] = 0xFC;
    EXPECT_EQ(checkPictureBytes(huge).problem, "has a chunk of 4227858442 bytes, more than a PNG chunk can hold");
}

TEST(PictureCheck, ReadFailuresSayWhatStoppedTheRead)
{
    EXPECT_EQ(describeReadFailure("a.bmp", EACCES), "Cannot read \"a.bmp\": permission denied");
    EXPECT_EQ(describeReadFailure("a.bmp", EISDIR), "\"a.bmp\" is a folder");
    EXPECT_EQ(describeReadFailure("a.bmp", ENOENT), "Cannot load the picture \"a.bmp\": File not found");

    namespace fs = std::filesystem;
    std::string pattern = (fs::temp_directory_path() / "zorp-picture-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    const fs::path folder = pattern;
    const std::string file = (folder / "p.bmp").string();
    { std::ofstream(file, std::ios::binary) << "BM12"; }
    Bytes bytes;
    EXPECT_EQ(readPictureFile(file, bytes), "");
    EXPECT_EQ(bytes, Bytes({'B', 'M', '1', '2'}));
    EXPECT_EQ(readPictureFile(folder.string(), bytes), "\"" + folder.string() + "\" is a folder");
    EXPECT_EQ(readPictureFile((folder / "gone.bmp").string(), bytes),
              "Cannot load the picture \"" + (folder / "gone.bmp").string() + "\": File not found");
    const std::string fifo = (folder / "f.png").string();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_EQ(readPictureFile(fifo, bytes), "\"" + fifo + "\" is not a regular file") << "refused, without waiting for a writer";
    fs::remove_all(folder);
}

// The permission case needs a user that the rights apply to: as root, a child process reads as "nobody".
TEST(PictureCheck, FileWithoutReadRightsIsReportedAsSuch)
{
    namespace fs = std::filesystem;
    std::string pattern = (fs::temp_directory_path() / "zorp-picture-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    const fs::path folder = pattern;
    const std::string file = (folder / "locked.bmp").string();
    { std::ofstream(file, std::ios::binary) << "BM12"; }
    fs::permissions(folder, fs::perms::owner_all | fs::perms::others_exec | fs::perms::group_exec);
    fs::permissions(file, fs::perms::none);
    const std::string expected = "Cannot read \"" + file + "\": permission denied";
    Bytes bytes;
    if (::geteuid() != 0) {
        EXPECT_EQ(readPictureFile(file, bytes), expected);
    } else {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            const bool dropped = ::setgid(65534) == 0 && ::setuid(65534) == 0;
            ::_exit(!dropped ? 2 : readPictureFile(file, bytes) == expected ? 0 : 1);
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_NE(WEXITSTATUS(status), 2) << "could not become the user nobody";
        EXPECT_EQ(WEXITSTATUS(status), 0) << "the read as nobody did not report: " << expected;
    }
    fs::remove_all(folder);
}

}  // namespace
}  // namespace zorp
