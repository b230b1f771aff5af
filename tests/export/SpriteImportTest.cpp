// The sprite importer: file layouts, the new object it makes, refusals that change nothing, the bank round trip.
#include "export/SpriteImport.h"

#include "export/SpriteFiles.h"
#include "export/StoredObject.h"
#include "model/Frames.h"
#include "model/Objects.h"

#include <gtest/gtest.h>

namespace zorp {
namespace {

using testing::modelWith;
using testing::spriteBytes;
using Bytes = std::vector<uint8_t>;

// `count` records of `size` bytes, record i all (i + 1) with its colour byte `colour(i)` when it has one.
Bytes records(int count, size_t size, uint8_t (*colour)(int) = nullptr, size_t front = 0)
{
    Bytes bytes(front, 0x08);
    for (int i = 0; i < count; ++i) {
        for (size_t k = 0; k < size; ++k)
            bytes.push_back(static_cast<uint8_t>(i + 1));
        if (size == SpriteBytes && colour != nullptr)
            bytes.back() = colour(i);
    }
    return bytes;
}

TEST(SpriteImport, LayoutByExtensionAndLength)
{
    const struct {
        const char* name;
        const char* file;
        size_t length;
        int count;          // 0: refused
        size_t recordSize;
        size_t offset;
        const char* reason;  // part of the message when refused
    } rows[] = {
        {"raw 64-byte sprites", "a.spr", 3 * 64, 3, 64, 0, ""},
        {"upper-case extension", "A.BIN", 64, 1, 64, 0, ""},
        {"program with load address", "a.prg", 2 + 2 * 64, 2, 64, 2, ""},
        {"63-byte sprites", "a.raw", 3 * 63, 3, 63, 0, ""},
        {"63-byte sprites after a load address", "a.prg", 2 + 5 * 63, 5, 63, 2, ""},
        {"64 x 63 bytes reads as 63 sprites of 64", "a.bin", 64 * 63, 63, 64, 0, ""},
        {"a program counts its address", "a.prg", 64, 0, 0, 0, "\"a.prg\" is 64 bytes long (with its 2-byte load address)"},
        {"length no whole number", "a.bin", 130, 0, 0, 0, "\"a.bin\" is 130 bytes long, which is no whole number of 64-byte sprites"},
        {"empty file", "dir/e.spr", 0, 0, 0, 0, "\"e.spr\" is empty."},
        {"only a load address", "a.prg", 2, 0, 0, 0, "\"a.prg\" holds only a load address"},
        {"a program up to $FFFF", "a.prg", 2 + 0x10000 - 0x1111, 0, 0, 0, "no whole number"},
        {"a program past $FFFF", "a.prg", 2 + 0x10000 - 0x1111 + 1, 0, 0, 0,
         "\"a.prg\" loads at $1111, and its 61168 bytes of data would run past $FFFF."},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const SpriteFileLayout layout = SpriteFileLayoutOf(Bytes(row.length, 0x11), row.file);
        if (row.count == 0) {
            EXPECT_NE(layout.error.find(row.reason), std::string::npos) << layout.error;
            continue;
        }
        EXPECT_EQ(layout.error, "");
        EXPECT_EQ(layout.count, row.count);
        EXPECT_EQ(layout.recordSize, row.recordSize);
        EXPECT_EQ(layout.offset, row.offset);
    }
}

// A length that is a whole number of both sizes reads as 64-byte sprites and says so; the other reading is the user's
// choice, and a chosen size the length does not fit is refused.
TEST(SpriteImport, BothSizesFitAndTheChoiceDecides)
{
    const struct {
        const char* name;
        size_t length;
        SpriteRecordSize size;
        int count;  // 0: refused
        size_t recordSize;
        const char* other;
    } rows[] = {
        {"by length, both fit", 256 * 63, SpriteRecordSize::ByLength, 252, 64, "256 sprites of 63 bytes"},
        {"63 chosen", 256 * 63, SpriteRecordSize::Short63, 256, 63, "252 sprites of 64 bytes"},
        {"64 chosen", 256 * 63, SpriteRecordSize::Full64, 252, 64, "256 sprites of 63 bytes"},
        {"only 64 fits", 3 * 64, SpriteRecordSize::ByLength, 3, 64, ""},
        {"63 chosen, does not fit", 3 * 64, SpriteRecordSize::Short63, 0, 0, "no whole number of 63-byte sprites"},
        {"64 chosen, does not fit", 3 * 63, SpriteRecordSize::Full64, 0, 0, "no whole number of 64-byte sprites"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const SpriteFileLayout layout = SpriteFileLayoutOf(Bytes(row.length, 0x11), "a.bin", row.size);
        if (row.count == 0) {
            EXPECT_NE(layout.error.find(row.other), std::string::npos) << layout.error;
            continue;
        }
        EXPECT_EQ(layout.error, "");
        EXPECT_EQ(layout.count, row.count);
        EXPECT_EQ(layout.recordSize, row.recordSize);
        EXPECT_EQ(layout.otherReading, row.other);
    }
}

TEST(SpriteImport, BankFileLeavesOutItsTrailingEmptySlots)
{
    Bytes bank(SpriteBankFileSize, 0);
    bank[64 * 2] = 1;      // slot 2 holds a pixel
    bank[64 * 7 + 63] = 3; // slot 7 only a colour byte
    EXPECT_EQ(SpriteFileLayoutOf(bank, "b.zsb").count, 8);
    EXPECT_EQ(SpriteFileLayoutOf(bank, "b.bin").count, 256);  // raw files keep every record
    EXPECT_NE(SpriteFileLayoutOf(Bytes(SpriteBankFileSize, 0), "b.zsb").error.find("every slot of the bank is empty"), std::string::npos);
}

TEST(SpriteImport, NewObjectTakesTheLowestFreeSlotsInRowsOfEight)
{
    // object 1 holds slots 0 and 2
    SpriteModel model = modelWith({{0, 0, 0, 1, 0, 0, 0, spriteBytes(0xFF, 1)}, {2, 24, 0, 1, 0, 0, 0, spriteBytes(0xFF, 1)}});
    model.frame(4).x = 77;  // the first object's design frames are kept for it
    const std::vector<DesignSprite> frames = FramesOf(model, 0);
    const Bytes file = records(10, 64, [](int i) { return static_cast<uint8_t>(i % 2 == 0 ? 0x80 | i : i); });
    const ImportResult result = ImportSprites(model, file, "/tmp/My ship.spr", {12, 14});
    ASSERT_TRUE(result.ok()) << result.error;
    EXPECT_EQ(result.object, 1);
    EXPECT_EQ(result.count, 10);
    EXPECT_EQ(model.state.objectCount, 2);
    EXPECT_EQ(model.state.currentObject, 1);
    const SpriteObject& object = model.current();
    EXPECT_EQ(object.name, "My ship");
    EXPECT_EQ(object.frameCount, 0);
    EXPECT_EQ(object.slotCount, 10);
    EXPECT_EQ(object.left, 0);
    EXPECT_EQ(object.top, 0);
    EXPECT_EQ(object.right, 8 * 24);
    EXPECT_EQ(object.bottom, 2 * 21);
    const int slots[] = {1, 3, 4, 5, 6, 7, 8, 9, 10, 11};
    for (int i = 0; i < 10; ++i) {
        SCOPED_TRACE(i);
        const int s = slots[i];
        EXPECT_EQ(object.slotList[static_cast<size_t>(i)], s);
        const BankSlot& slot = model.slot(s);
        EXPECT_EQ(slot.dataIndex, s);
        EXPECT_EQ(slot.x, (i % 8) * 24);
        EXPECT_EQ(slot.y, (i / 8) * 21);
        EXPECT_EQ(slot.mode, i % 2 == 0 ? 1 : 0);
        EXPECT_EQ(slot.c64Color1, i);
        EXPECT_EQ(slot.c64Color2, 12);
        EXPECT_EQ(slot.c64Color3, 14);
        EXPECT_EQ(Bytes(slot.data.begin(), slot.data.end()), Bytes(file.begin() + 64 * i, file.begin() + 64 * (i + 1)));
    }
    EXPECT_EQ(model.bank.freeSlots, 256 - 12);
    EXPECT_EQ(model.slot(0).data[0], 0xFF);  // the other object's sprites are untouched
    EXPECT_EQ(FramesOf(model, 0), frames);
    EXPECT_EQ(FramesOf(model, 0)[4].x, 77);
    // every imported sprite is drawn: the layer order lists the ten slots
    std::vector<int> drawn(model.layerOrder.begin(), model.layerOrder.begin() + 10);
    std::sort(drawn.begin(), drawn.end());
    EXPECT_EQ(drawn, std::vector<int>(std::begin(slots), std::end(slots)));
}

TEST(SpriteImport, ShortSpritesAreHiResInColourOne)
{
    SpriteModel model = modelWith({});
    const Bytes file = records(2, 63, nullptr, 2);
    ASSERT_TRUE(ImportSprites(model, file, "x.prg").ok());
    for (int s = 0; s < 2; ++s) {
        const BankSlot& slot = model.slot(s);
        EXPECT_EQ(slot.data[0], s + 1);
        EXPECT_EQ(slot.data[62], s + 1);
        EXPECT_EQ(slot.data[63], 0x01);
        EXPECT_EQ(slot.c64Color1, 1);
        EXPECT_EQ(slot.mode, 0);
    }
}

TEST(SpriteImport, RefusalsNameTheFileAndChangeNothing)
{
    SpriteModel tenObjects = modelWith({});
    while (Create_Object(tenObjects)) {
    }
    tenObjects.state.currentObject = 3;
    SpriteModel fullBank = modelWith({});
    fullBank.current().slotCount = 250;
    for (int i = 0; i < 250; ++i)
        fullBank.current().slotList[static_cast<size_t>(i)] = static_cast<uint8_t>(i);
    CheckFreeSprites(fullBank);

    const struct {
        const char* name;
        SpriteModel model;
        Bytes file;
        const char* fileName;
        const char* message;
    } rows[] = {
        {"empty file", modelWith({}), {}, "/a/empty.spr", "\"empty.spr\" is empty."},
        {"length", modelWith({}), Bytes(100, 1), "odd.bin", "\"odd.bin\" is 100 bytes long"},
        {"no free object", tenObjects, records(1, 64), "one.spr", "\"one.spr\" was not imported: there is no free object (ZORP holds at most 10)."},
        {"more sprites than free slots", fullBank, records(7, 64), "seven.raw", "\"seven.raw\" holds 7 sprites, but only 6 slots of the bank are free."},
        {"more than a bank", modelWith({}), records(300, 64), "big.bin", "\"big.bin\" holds more than 256 sprites, but only 256 slots"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        SpriteModel model = row.model;
        const SpriteModel before = model;
        const ImportResult result = ImportSprites(model, row.file, row.fileName);
        EXPECT_FALSE(result.ok());
        EXPECT_NE(result.error.find(row.message), std::string::npos) << result.error;
        EXPECT_TRUE(model == before);
    }
}

TEST(SpriteImport, BankRoundTripsThroughAFreshSession)
{
    SpriteModel before = modelWith({{0, 0, 0, 1, 0, 0, 0, spriteBytes(0x81, 0x01)},
                                    {1, 24, 0, 5, 2, 3, 1, spriteBytes(0x1B, 0x85)},
                                    {3, 0, 21, 7, 0, 0, 0, spriteBytes(0x00, 0x07)}});
    before.slot(2).data = spriteBytes(0x42, 0x0A);  // a freed slot keeps its bytes
    SpriteModel full = modelWith({});
    for (int s = 0; s < BankSlots; ++s)
        full.slot(s).data = spriteBytes(static_cast<uint8_t>(s), static_cast<uint8_t>(s));
    for (SpriteModel* model : {&before, &full}) {
        const Bytes exported = SpriteBankBytes(*model);
        SpriteModel fresh;
        ResetSpriteModel(fresh);
        const ImportResult result = ImportSprites(fresh, exported, "sbank_01.zsb");
        ASSERT_TRUE(result.ok()) << result.error;
        EXPECT_EQ(SpriteBankBytes(fresh), exported);
    }
}

}  // namespace
}  // namespace zorp
