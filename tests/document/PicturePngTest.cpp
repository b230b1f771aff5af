/*
 * Checks the PNG coding of pictures from bytes to file to cache. Pictures with a known number of
 * colours are encoded and decoded again, and the header bytes show which kind of PNG was chosen.
 * Cut, damaged or foreign data must give an empty result, and so must a file that is missing or no
 * longer has the size it was checked for. The last test follows how coded bytes are kept with a
 * picture's buffer and shared by its copies.
 */
#include "document/PicturePng.h"

#include <cstdio>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace zorp {
namespace {

// width x height pixels cycling through `colours` distinct colours.
Picture cycling(int width, int height, int colours)
{
    std::vector<uint32_t> words(static_cast<size_t>(width * height));
    // The factor 7 shares no divisor with the counts used here, so the remainders go through each
    // colour when there are enough pixels. From 254 up the product with 0x010305 exceeds 24 bits,
    // but the carry disappears in the top byte that is already 0xFF, and the lower bits still
    // differ.
    for (size_t i = 0; i < words.size(); ++i)
        words[i] = 0xFF000000u | (static_cast<uint32_t>((i * 7) % static_cast<size_t>(colours)) * 0x010305u);
    return Picture(width, height, std::move(words));
}

TEST(PicturePng, WritesTheSmallestKindThatHoldsThePicture)
{
    struct Row {
        std::string name;
        int width, colours;
        int depth, colourType;  // as the PNG header gives them (3 indexed, 2 RGB)
    };
    // The counts lie on both sides of each limit: 2, 4, 16 and 256 colours for 1, 2, 4 and 8 bits,
    // then RGB. Below 8 bits the widths leave a row's last byte partly filled: 9 pixels of 1 bit
    // take 2 bytes, with 7 bits unused.
    const std::vector<Row> rows = {
        {"one colour, 1 bit", 9, 1, 1, 3},     {"two colours, 1 bit", 17, 2, 1, 3},
        {"three colours, 2 bits", 5, 3, 2, 3}, {"four colours, 2 bits", 7, 4, 2, 3},
        {"five colours, 4 bits", 3, 5, 4, 3},  {"16 colours, 4 bits", 33, 16, 4, 3},
        {"17 colours, 8 bits", 31, 17, 8, 3},  {"256 colours, 8 bits", 64, 256, 8, 3},
        {"257 colours, RGB", 64, 257, 8, 2},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const Picture picture = cycling(row.width, 11, row.colours);
        const std::vector<uint8_t> bytes = EncodePicturePng(picture);
        ASSERT_GT(bytes.size(), 26u);
        // The signature takes 8 bytes, the length and type of the header chunk 8 more, width and
        // height another 8. So the bit depth is at offset 24 and the colour type at 25.
        EXPECT_EQ(bytes[24], row.depth);
        EXPECT_EQ(bytes[25], row.colourType);
        const std::optional<Picture> back = DecodePicturePng(bytes);
        ASSERT_TRUE(back.has_value());
        EXPECT_TRUE(*back == picture);
    }
}

TEST(PicturePng, RefusesBytesThatAreNoWholePng)
{
    const std::vector<uint8_t> good = EncodePicturePng(cycling(40, 30, 200));
    // The first half keeps a valid start, so the refusal has to come from noticing the missing
    // rest.
    std::vector<uint8_t> cut(good.begin(), good.begin() + static_cast<long>(good.size() / 2));
    std::vector<uint8_t> damaged = good;
    damaged[good.size() / 2] ^= 0x55;  // inside the picture data: its checksum no longer matches
    const std::vector<std::pair<std::string, std::vector<uint8_t>>> rows = {
        {"empty", {}}, {"not a PNG", {1, 2, 3, 4, 5, 6, 7, 8, 9}}, {"cut in half", cut}, {"a damaged byte", damaged}};
    for (const auto& [name, bytes] : rows) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(DecodePicturePng(bytes).has_value());
    }
}

TEST(PicturePng, AnIndexBeyondThePaletteIsNotedAndTheProjectRefusesIt)
{
    // 4 x 1, a palette of red and green, the third pixel's index 5
    const std::vector<uint8_t> beyond = {
        0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48, 0x44, 0x52, 0x00, 0x00,
        0x00, 0x04, 0x00, 0x00, 0x00, 0x01, 0x08, 0x03, 0x00, 0x00, 0x00, 0xce, 0xe2, 0xff, 0xff, 0x00, 0x00, 0x00,
        0x06, 0x50, 0x4c, 0x54, 0x45, 0xff, 0x00, 0x00, 0x00, 0xff, 0x00, 0xd2, 0x87, 0xef, 0x71, 0x00, 0x00, 0x00,
        0x0d, 0x49, 0x44, 0x41, 0x54, 0x78, 0x9c, 0x63, 0x60, 0x60, 0x64, 0x65, 0x00, 0x00, 0x00, 0x12, 0x00, 0x07,
        0x83, 0x8e, 0x74, 0xdd, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};
    // The notes are optional; the calls above do without. They report what the decoder tolerated,
    // as the picture alone does not show it.
    PngNotes notes;
    const std::optional<Picture> read = DecodePicturePng(beyond, &notes);
    ASSERT_TRUE(read.has_value());
    EXPECT_TRUE(notes.indexBeyondPalette);
    EXPECT_EQ(notes.paletteSize, 2);
    EXPECT_EQ(read->pixel(1, 0), 0x00FF00u);
    // Pixel values have red in the lowest byte: green reads as 0x00FF00 and red as 0x0000FF. The
    // index past the two entries falls back to entry 0.
    EXPECT_EQ(read->pixel(2, 0), 0x0000FFu) << "read as entry 0 (red)";
    // The coder for project files is stricter than the plain decoder: what was only noted above is
    // an empty result here.
    EXPECT_FALSE(projectPngCoder().decode(beyond).has_value());
}

TEST(PicturePng, ReadsAFileAsItGoesAtTheSizeItWasCheckedFor)
{
    // 33 x 9 gives 297 pixels, so 297 of the 300 colours occur, still more than a palette of 256
    // can hold.
    const Picture picture = cycling(33, 9, 300);
    const std::vector<uint8_t> bytes = EncodePicturePng(picture);
    const std::string path = ::testing::TempDir() + "zorp_picture_png_test.png";
    {
        // The inner block closes the stream, so the bytes are in the file before it is read.
        std::ofstream out(path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    const std::optional<Picture> read = DecodePicturePngFile(path, 33, 9);
    ASSERT_TRUE(read.has_value());
    EXPECT_TRUE(*read == picture);
    EXPECT_FALSE(DecodePicturePngFile(path, 33, 10).has_value()) << "another size than checked";
    {
        // Opening for writing empties the file first, so only the first half of the PNG is left in
        // it.
        std::ofstream out(path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size() / 2));
    }
    EXPECT_FALSE(DecodePicturePngFile(path, 33, 9).has_value()) << "cut off since the check";
    std::remove(path.c_str());
    EXPECT_FALSE(DecodePicturePngFile(path, 33, 9).has_value()) << "gone";
}

TEST(PicturePng, CodesAPictureOnceForAllItsCopies)
{
    const Picture picture = cycling(20, 20, 4);
    int coded = 0;
    const auto code = [&] {
        ++coded;
        return std::vector<uint8_t>{1, 2, 3};
    };
    // The address is the key, not the value: both are 0 but count as two coders.
    const int coder = 0, otherCoder = 0;
    const Picture copy = picture;
    EXPECT_EQ(*picture.coded(&coder, code), std::vector<uint8_t>({1, 2, 3}));
    // The pointers themselves are compared: the copy gets the very bytes stored for the original,
    // and `code` is not run again.
    EXPECT_EQ(copy.coded(&coder, code), picture.coded(&coder, code));
    EXPECT_EQ(coded, 1);
    // The same buffer with another key is coded anew, so the results of two coders do not get
    // mixed up.
    copy.coded(&otherCoder, code);
    EXPECT_EQ(coded, 2);
    // the same pixels in a buffer of their own are another picture
    const Picture same = cycling(20, 20, 4);
    same.coded(&coder, code);
    EXPECT_EQ(coded, 3);

    const PngCoder png = projectPngCoder();
    EXPECT_EQ(png.encode(picture), png.encode(copy));
    // Keeping the bytes must not alter them: they equal those of a direct encoding.
    EXPECT_EQ(png.encode(picture), EncodePicturePng(picture));
}

}  // namespace
}  // namespace zorp
