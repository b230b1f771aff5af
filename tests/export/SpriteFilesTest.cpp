#include "export/SpriteFiles.h"

#include "export/StoredObject.h"

#include <gtest/gtest.h>
#include <functional>
#include <string>
#include <vector>

namespace zorp {
namespace {

using testing::modelWith;
using testing::spriteBytes;
using Bytes = std::vector<uint8_t>;

// `size` zero bytes with the given runs written over them at their offsets.
Bytes zerosWith(size_t size, const std::vector<std::pair<size_t, Bytes>>& runs)
{
    Bytes bytes(size, 0);
    for (const auto& [offset, run] : runs)
        std::copy(run.begin(), run.end(), bytes.begin() + static_cast<long>(offset));
    return bytes;
}

Bytes repeated(size_t count, uint8_t value) { return Bytes(count, value); }

Bytes sprite(uint8_t pixels, uint8_t colour)
{
    const SpriteData data = spriteBytes(pixels, colour);
    return Bytes(data.begin(), data.end());
}

// One frame at bitmap position (10, 20) over a white picture, stored the way "Store Object" does it.
SpriteModel storedOneFrameAt10x20()
{
    SpriteModel model;
    ResetSpriteModel(model);
    model.current().frameCount = 1;
    DesignSprite& frame = model.frame(0);
    frame.x = 10;
    frame.y = 20;
    frame.pcColor1 = 0xFFFFFF;
    frame.c64Color1 = 7;
    std::vector<uint32_t> white(100 * 100, 0xFFFFFFFFu);
    CopyObject(model, BitmapView{white.data(), 100, 100, 100}, StoreSettings{});
    CheckFreeSprites(model);
    return model;
}

TEST(SpriteFiles, LayoutsAreByteExact)
{
    SpriteModel nothing;
    ResetSpriteModel(nothing);
    const SpriteModel one = storedOneFrameAt10x20();
    // slot 3 shows the bytes of slot 5 (as after "Optimize"); x 290 + left 10 = 300; y -1 is FF FF
    const SpriteModel shared = [] {
        SpriteModel model = modelWith({{.slot = 3, .x = 290, .y = -1, .c64Color1 = 2, .data = spriteBytes(0x11, 0x02)},
                                       {.slot = 5, .x = 24, .y = 0, .c64Color1 = 9, .data = spriteBytes(0x55, 0x89)}},
                                      10, 20);
        model.slot(3).dataIndex = 5;
        return model;
    }();

    struct Row {
        const char* name;
        std::function<Bytes()> write;
        Bytes expected;
    };
    const std::vector<Row> rows = {
        {"nothing stored: bank file is 16384 zeros", [&] { return SpriteBankBytes(nothing); }, repeated(16384, 0)},
        {"nothing stored: bank map is 1280 zeros", [&] { return BankMapBytes(nothing); }, repeated(1280, 0)},
        {"nothing stored: object sprites file is empty", [&] { return ObjectSpritesBytes(nothing); }, {}},
        {"nothing stored: object positions are 1280 zeros", [&] { return ObjectPositionsBytes(nothing, true); }, repeated(1280, 0)},
        {"one frame at (10,20), moved to (0,0)", [&] { return ObjectPositionsBytes(one, true); },
         zerosWith(1280, {{0, {0x00, 0x00, 0x00, 0x00}}, {1024, {0x07}}})},
        {"one frame at (10,20), where it was", [&] { return ObjectPositionsBytes(one, false); },
         zerosWith(1280, {{0, {0x0A, 0x00, 0x14, 0x00}}, {1024, {0x07}}})},
        {"one frame: its converted sprite", [&] { return ObjectSpritesBytes(one); }, [] {
             Bytes b = repeated(63, 0xFF);
             b.push_back(0x07);
             return b;
         }()},
        {"one frame: bank file holds it in slot 0", [&] { return SpriteBankBytes(one); },
         zerosWith(16384, {{0, repeated(63, 0xFF)}, {63, {0x07}}})},
        {"bank map: stored positions, x 290 as 22 01, y -1 as FF FF", [&] { return BankMapBytes(shared); },
         zerosWith(1280, {{12, {0x22, 0x01, 0xFF, 0xFF}}, {20, {0x18, 0x00, 0x00, 0x00}}, {1027, {0x02}}, {1029, {0x09}}})},
        {"object positions: list order, x 300 written as 2C 01", [&] { return ObjectPositionsBytes(shared, false); },
         zerosWith(1280, {{0, {0x2C, 0x01, 0x13, 0x00}}, {4, {0x22, 0x00, 0x14, 0x00}}, {1024, {0x02, 0x09}}})},
        {"object sprites follow dataIndex", [&] { return ObjectSpritesBytes(shared); }, [] {
             Bytes b = sprite(0x55, 0x89);
             const Bytes second = sprite(0x55, 0x89);
             b.insert(b.end(), second.begin(), second.end());
             return b;
         }()},
        {"bank file writes each slot's own bytes", [&] { return SpriteBankBytes(shared); },
         zerosWith(16384, {{3 * 64, sprite(0x11, 0x02)}, {5 * 64, sprite(0x55, 0x89)}})},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const Bytes actual = row.write();
        ASSERT_EQ(actual.size(), row.expected.size());
        EXPECT_EQ(actual, row.expected);
    }
}

TEST(SpriteFiles, BankMapListsSlotsOfNoObjectWithWhatTheyLastHad)
{
    SpriteModel model = modelWith({{.slot = 7, .x = 4, .y = 5, .c64Color1 = 3}});
    model.current().slotCount = 0;  // freed: the slot keeps its values
    const Bytes map = BankMapBytes(model);
    EXPECT_EQ(Bytes(map.begin() + 28, map.begin() + 32), Bytes({0x04, 0x00, 0x05, 0x00}));
    EXPECT_EQ(map[1024 + 7], 0x03);
    EXPECT_EQ(ObjectPositionsBytes(model, true), repeated(1280, 0));
}

}  // namespace
}  // namespace zorp
