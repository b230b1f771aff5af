/*
 * Checks how storing the current object's frames fills the sprite bank: which slots are taken,
 * what bytes, flags and relative positions they receive, and how the object's rectangle and layer
 * order come out. A small fixture supplies a model with listed frames over a one-colour picture,
 * and CopyObject then converts the frames that lie on visible layers. CheckFreeSprites recounts
 * the free slots, so it runs after a store before the free count is read, and before one when
 * slots were assigned by hand. The later tests compare stored bytes with a separate conversion of
 * the same frames, or with bytes worked out by hand.
 */
#include "model/Frames.h"
#include "model/Store.h"

#include <gtest/gtest.h>
#include <vector>

namespace zorp {
namespace {

struct Fixture {
    SpriteModel model;
    std::vector<uint32_t> pixels = std::vector<uint32_t>(100 * 100, argbFromPc(0x0000FF));
    // The view points into the fixture's own vector, so it is valid only while the fixture lives
    // and the vector is not resized. The last 100 is the row stride, equal to the width here.
    BitmapView view() const { return BitmapView{pixels.data(), 100, 100, 100}; }

    // An object of the given frames (x, y, layer), colour 1 matching the picture.
    explicit Fixture(const std::vector<std::array<int, 3>>& frames)
    {
        // Setting the frame count to 0 after the reset makes the listed frames the object's only
        // ones, so their indexes follow the list order from 0.
        ResetSpriteModel(model);
        model.current().frameCount = 0;
        for (const auto& f : frames) {
            const int i = CreateSprite(model, f[0], f[1], FrameDefaults{});
            model.frame(i).layer = f[2];
            model.frame(i).pcColor1 = 0x0000FF;
        }
    }
};

TEST(Store, ThreeFramesGiveRectangleAndRelativePositions)
{
    Fixture f({{10, 20, 0}, {34, 20, 0}, {10, 41, 0}});
    CopyObject(f.model, f.view(), StoreSettings{});
    CheckFreeSprites(f.model);
    const SpriteObject& object = f.model.current();
    EXPECT_EQ(object.left, 10);
    EXPECT_EQ(object.top, 20);
    // A frame is 24 by 21 pixels and the right and bottom edges are exclusive: 34 + 24 = 58 and 41
    // + 21 = 62.
    EXPECT_EQ(object.right, 58);
    EXPECT_EQ(object.bottom, 62);
    ASSERT_EQ(object.slotCount, 3);
    const int expected[3][2] = {{0, 0}, {24, 0}, {0, 21}};
    for (int i = 0; i < 3; ++i) {
        const BankSlot& slot = f.model.slot(object.slotList[static_cast<size_t>(i)]);
        EXPECT_EQ(object.slotList[static_cast<size_t>(i)], i);
        EXPECT_EQ(slot.dataIndex, i);
        EXPECT_EQ(slot.x, expected[i][0]);
        EXPECT_EQ(slot.y, expected[i][1]);
        EXPECT_EQ(slot.fullFlag, 1);
    }
    EXPECT_EQ(f.model.frame(1).x, 34) << "frames keep their absolute positions";
    // Three of the 256 slots are now in use, leaving 253.
    EXPECT_EQ(f.model.bank.freeSlots, 253);
}

TEST(Store, AllFramesHiddenStoresNothing)
{
    Fixture f({{10, 20, 1}, {34, 20, 2}});
    CopyObject(f.model, f.view(), StoreSettings{});
    const SpriteObject& object = f.model.current();
    EXPECT_EQ(object.slotCount, 0);
    // With no frame stored the rectangle is not a usable one, since left (1000) exceeds right
    // (24). A slot count of 0 has to be tested before the edges are used.
    EXPECT_EQ(object.left, 1000);
    EXPECT_EQ(object.top, 1000);
    EXPECT_EQ(object.right, 24);
    EXPECT_EQ(object.bottom, 21);
    // The same two frames sit on layers 1 and 2, which are hidden after a reset; dropping the
    // layer filter stores both.
    StoreSettings all;
    all.visibleLayersOnly = false;
    CopyObject(f.model, f.view(), all);
    EXPECT_EQ(f.model.current().slotCount, 2);
}

TEST(Store, StoringTwiceReusesTheSameSlots)
{
    Fixture f({{0, 0, 0}, {24, 0, 0}, {48, 0, 0}});
    // slot 1 belongs to another object, so the first store takes 0, 2, 3
    ASSERT_TRUE(Create_Object(f.model));
    f.model.objects[1].slotCount = 1;
    f.model.objects[1].slotList[0] = 1;
    // The store acts on the current object, so object 0 with its three frames has to be current
    // again. The free-slot check that follows must come before the store, or slot 1 would not be
    // known as taken.
    f.model.state.currentObject = 0;
    CheckFreeSprites(f.model);
    CopyObject(f.model, f.view(), StoreSettings{});
    const std::array<uint8_t, 3> first = {f.model.current().slotList[0], f.model.current().slotList[1],
                                          f.model.current().slotList[2]};
    EXPECT_EQ(first, (std::array<uint8_t, 3>{0, 2, 3}));
    CopyObject(f.model, f.view(), StoreSettings{});
    CheckFreeSprites(f.model);
    for (size_t i = 0; i < 3; ++i)
        EXPECT_EQ(f.model.current().slotList[i], first[i]);
    // Three slots of object 0 and the one held by object 1 are in use; a second store that took
    // new slots would lower this count.
    EXPECT_EQ(f.model.bank.freeSlots, 256 - 4);
}

TEST(Store, LayerOrderPutsHigherLayersFirstAndLatestSlotFirst)
{
    // A (layer 1), B (layer 2), C (layer 1)
    Fixture f({{0, 0, 0}, {24, 0, 1}, {48, 0, 0}});
    // Without this, frame B on the hidden layer would be skipped and could not appear in the
    // order.
    f.model.layers.visible[1] = true;
    CopyObject(f.model, f.view(), StoreSettings{});
    EXPECT_EQ(f.model.layerOrder[0], 1);  // B
    EXPECT_EQ(f.model.layerOrder[1], 2);  // C
    EXPECT_EQ(f.model.layerOrder[2], 0);  // A
    // The rank is the inverse of the order: A stands at position 2 of the order, so its rank is 2,
    // and B at position 0 has rank 0.
    EXPECT_EQ(f.model.layerRank[0], 2);
    EXPECT_EQ(f.model.layerRank[1], 0);
}

TEST(Store, KeepOptionRenewsAttributesButNotBytes)
{
    Fixture f({{0, 0, 0}});
    CopyObject(f.model, f.view(), StoreSettings{});
    // The pattern replaces the bytes of the first store, so any byte rewritten by the second one
    // shows up, including byte 63, which carries the colour.
    f.model.slot(0).data.fill(0x5A);
    f.model.frame(0).c64Color1 = 9;
    f.model.frame(0).pcColor1 = 0x00FF00;  // nothing matches now: empty
    StoreSettings keep;
    keep.option = StoreOption::KeepData;
    CopyObject(f.model, f.view(), keep);
    EXPECT_EQ(f.model.slot(0).data[0], 0x5A);
    EXPECT_EQ(f.model.slot(0).data[63], 0x5A);
    EXPECT_EQ(f.model.slot(0).c64Color1, 9);
    EXPECT_EQ(f.model.slot(0).emptyFlag, 1);
    EXPECT_EQ(f.model.slot(0).fullFlag, 0);
}

// The usual store converts straight into the slot's bytes, the other options through SlotData: either way each
// slot holds what its frame converts to under the option, with the frame's flags.
TEST(Store, EachSlotHoldsItsFramesBytesAndFlagsUnderEveryOption)
{
    // The last frame starts at (90, 88) in a 100 by 100 picture, so only its first 10 columns and
    // 12 rows have pixels under them.
    const std::vector<std::array<int, 3>> frames = {{0, 0, 0}, {24, 0, 0}, {40, 30, 0}, {90, 88, 0}};
    struct Row {
        const char* name;
        StoreOption option;
    };
    const Row rows[] = {{"copy", StoreOption::CopyData},
                        {"keep", StoreOption::KeepData},
                        {"clear", StoreOption::ClearData},
                        {"fill", StoreOption::FillData}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Fixture f(frames);
        // frame 0 full of colour 1, frame 1 without it, frame 2 (Multi) mixed, frame 3 partly off the picture
        const uint32_t others[4] = {argbFromPc(0x0000FF), argbFromPc(0x00FF00), argbFromPc(0xFF0000), 0xFF123456u};
        // The area of frame 0 (x below 24, y below 21) keeps colour 1, frame 1 gets a colour that
        // matches no rule, and the rest is a mix of four colours. For example, (40, 30) gives 1570
        // % 4 = 2, the third colour.
        for (int y = 0; y < 100; ++y)
            for (int x = 0; x < 100; ++x)
                if (y >= 21 || x >= 24)
                    f.pixels[static_cast<size_t>(y * 100 + x)] = x < 48 && y < 21 ? others[3] : others[(x * 7 + y * 3 + x * y) % 4];
        f.model.frame(2).mode = 1;
        f.model.frame(2).pcColor2 = 0x00FF00;
        f.model.frame(2).pcColor3 = 0xFF0000;
        // Every slot starts with the same bytes as the array passed to SlotData below, so options
        // that depend on the earlier content have a known starting point.
        for (BankSlot& slot : f.model.bank.bankSlots)
            slot.data.fill(0x5A);
        StoreSettings settings;
        settings.option = row.option;
        ASSERT_TRUE(CopyObject(f.model, f.view(), settings));
        ASSERT_EQ(f.model.current().slotCount, 4);
        SpriteData previous;
        previous.fill(0x5A);
        for (int i = 0; i < 4; ++i) {
            SCOPED_TRACE(i);
            const DesignSprite& frame = f.model.frame(i);
            const ConversionResult result = CopySprite(frame, f.view());
            const BankSlot& slot = f.model.slot(f.model.current().slotList[static_cast<size_t>(i)]);
            EXPECT_EQ(slot.data, SlotData(row.option, result, frame.mode, previous));
            EXPECT_EQ(slot.emptyFlag, result.status == ConversionStatus::Empty ? 1 : 0);
            EXPECT_EQ(slot.fullFlag, result.status == ConversionStatus::Full ? 1 : 0);
        }
        // Makes sure the picture really produces a full and an empty frame, so that the flag
        // comparisons above cover both cases.
        EXPECT_EQ(f.model.slot(0).fullFlag, 1);
        EXPECT_EQ(f.model.slot(1).emptyFlag, 1);
    }
}

TEST(Store, ResetsEditStatesExceptTheLastSlot)
{
    Fixture f({{0, 0, 0}});
    f.model.spriteEditState.fill(SpriteEditState::Locked);
    CopyObject(f.model, f.view(), StoreSettings{});
    EXPECT_EQ(f.model.spriteEditState[0], SpriteEditState::Editable);
    EXPECT_EQ(f.model.spriteEditState[254], SpriteEditState::Editable);
    // Only one slot is used, yet slots 0 to 254 are all reset; the last slot keeps its state.
    EXPECT_EQ(f.model.spriteEditState[255], SpriteEditState::Locked);
}

TEST(Store, AFrameAtTheLargestPicturesLastPlaceStoresItsPixels)
{
    // 4096 x 4096 white, with pixels of colour 1 in the frame's top-left and bottom-right corners and one just
    // outside it (left of the frame), which must not count.
    const int side = 4096;
    // The frame's corner is at 4096 - 24 = 4072 and 4096 - 21 = 4075, the last place where it fits
    // entirely.
    std::vector<uint32_t> pixels(static_cast<size_t>(side) * side, argbFromPc(0xFFFFFF));
    const auto set = [&](int x, int y) { pixels[static_cast<size_t>(y) * side + static_cast<size_t>(x)] = argbFromPc(0x0000FF); };
    set(4072, 4075);
    set(4095, 4095);
    set(4071, 4080);
    SpriteModel model;
    ResetSpriteModel(model);
    model.current().frameCount = 0;
    const int frame = CreateSprite(model, 4072, 4075, FrameDefaults{});
    model.frame(frame).pcColor1 = 0x0000FF;
    model.frame(frame).c64Color1 = 5;
    ASSERT_TRUE(CopyObject(model, BitmapView{pixels.data(), side, side, side}, StoreSettings{}));

    const SpriteObject& object = model.current();
    ASSERT_EQ(object.slotCount, 1);
    EXPECT_EQ(object.left, 4072);
    EXPECT_EQ(object.top, 4075);
    EXPECT_EQ(object.right, 4096);
    EXPECT_EQ(object.bottom, 4096);
    const BankSlot& slot = model.slot(object.slotList[0]);
    EXPECT_EQ(slot.x, 0);
    EXPECT_EQ(slot.y, 0);
    // A row takes three bytes with the leftmost pixel in the highest bit, so row 20 ends at byte
    // 62. The pixel outside the frame lies beside row 5 and would disturb bytes 15 to 17 if it
    // were counted.
    SpriteData expected{};
    expected[0] = 0x80;   // row 0: the leftmost pixel
    expected[62] = 0x01;  // row 20: the rightmost pixel
    expected[63] = 0x05;  // the colour byte, HiRes
    EXPECT_EQ(model.bank.spriteOf(object.slotList[0]), expected);
}

}  // namespace
}  // namespace zorp
