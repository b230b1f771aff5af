#include "export/TableFiles.h"

#include <gtest/gtest.h>

using namespace zorp;

namespace {

ValueTable tableOf(std::vector<int32_t> entries)
{
    ValueTable t;
    t.length = static_cast<int32_t>(entries.size());
    std::copy(entries.begin(), entries.end(), t.values.begin());
    return t;
}

DisplayerImage filledImage()
{
    DisplayerImage image;
    image.fill(0x01);
    image[0] = 0x00;
    image[1] = 0x10;
    return image;
}

}  // namespace

TEST(TableFiles, RawFileOfSmallTables)
{
    struct Row { const char* name; std::vector<int32_t> entries; std::vector<uint8_t> bytes; };
    const std::vector<Row> rows = {
        {"empty table: the load address alone", {}, {0x00, 0x10}},
        {"300 is 2C 01, -1 is FF 00", {300, -1}, {0x00, 0x10, 0x2C, 0xFF, 0x01, 0x00}},
        {"65535 and -256", {65535, -256, 7}, {0x00, 0x10, 0xFF, 0x00, 0x07, 0xFF, 0xFF, 0x00}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(RawTableBytes(tableOf(row.entries)), row.bytes);
    }
}

TEST(TableFiles, RawFileOf256Entries)
{
    ValueTable t;
    t.length = 256;
    for (int i = 0; i < 256; ++i)
        t.values[i] = 3 * i + 50;
    const std::vector<uint8_t> bytes = RawTableBytes(t);
    ASSERT_EQ(bytes.size(), 514u);
    EXPECT_EQ(bytes[0], 0x00);
    EXPECT_EQ(bytes[1], 0x10);
    EXPECT_EQ(bytes[2], 50);          // low byte of entry 0
    EXPECT_EQ(bytes[2 + 255], (3 * 255 + 50) % 256);
    EXPECT_EQ(bytes[258], 0);         // high byte of entry 0
    EXPECT_EQ(bytes[258 + 255], (3 * 255 + 50) / 256);
}

TEST(TableFiles, ProgramCarriesTheParametersAndBothPlanes)
{
    ValueTable t;
    t.length = 256;
    t.values[0] = 300;
    const std::vector<uint8_t> bytes = TableProgramBytes(filledImage(), t, 32, 8);
    ASSERT_EQ(bytes.size(), 770u);
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin() + 254, bytes.begin() + 258), (std::vector<uint8_t>{0x20, 0x00, 0x01, 0x08}));
    EXPECT_EQ(bytes[0], 0x00);
    EXPECT_EQ(bytes[1], 0x10);
    EXPECT_EQ(bytes[253], 0x01);  // the image's own bytes before the parameters
    EXPECT_EQ(bytes[258], 0x2C);
    EXPECT_EQ(bytes[258 + 256], 0x01);
}

TEST(TableFiles, ProgramParametersOverwriteTheDisplayer)
{
    DisplayerImage image;
    image.fill(0xEA);
    struct Row { const char* name; int length; int spriteOffset; int sprites; std::vector<uint8_t> params; size_t size; };
    const std::vector<Row> rows = {
        {"length 0: the image alone", 0, 300, 1, {0x2C, 0x00, 0x00, 0x01}, 258},
        {"1024 entries: two count bytes", 1024, -1, 3, {0xFF, 0x00, 0x04, 0x03}, 258 + 2048},
        {"length beyond the table is held at 1024", 5000, 0, 8, {0x00, 0x00, 0x04, 0x08}, 258 + 2048},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ValueTable t;
        t.length = row.length;
        const std::vector<uint8_t> bytes = TableProgramBytes(image, t, row.spriteOffset, row.sprites);
        ASSERT_EQ(bytes.size(), row.size);
        EXPECT_EQ(std::vector<uint8_t>(bytes.begin() + 254, bytes.begin() + 258), row.params);
        EXPECT_EQ(bytes[253], 0xEA);
    }
    ValueTable negative;
    negative.length = -4;
    EXPECT_EQ(RawTableBytes(negative).size(), 2u);
}
