#include "browser/Summary.h"

#include "model/Frames.h"
#include "model/Store.h"

#include <gtest/gtest.h>
#include <algorithm>
#include <string>
#include <vector>

namespace zorp {
namespace {

constexpr uint32_t WhiteArgb = 0xFFFFFFFFu;
constexpr uint32_t BlackArgb = 0xFF000000u;

// A white 450 x 450 picture; frames with the start-up rules (all colours 0) match its black pixels only.
struct Picture {
    std::vector<uint32_t> pixels = std::vector<uint32_t>(450 * 450, WhiteArgb);
    void setBlack(int x, int y) { pixels[static_cast<size_t>(y * 450 + x)] = BlackArgb; }
    BitmapView view() const { return BitmapView{pixels.data(), 450, 450, 450}; }
};

// Stores one frame per entry of `frames` (x, y, mode); a frame listed in `empty` gets no black pixel.
SpriteModel storedObject(const std::vector<DesignSprite>& frames, const std::vector<int>& empty)
{
    SpriteModel model;
    ResetSpriteModel(model);
    Picture picture;
    model.current().frameCount = static_cast<int>(frames.size());
    for (size_t i = 0; i < frames.size(); ++i) {
        model.frame(static_cast<int>(i)) = frames[i];
        if (std::find(empty.begin(), empty.end(), static_cast<int>(i)) == empty.end())
            picture.setBlack(frames[i].x + 3, frames[i].y + 2);
    }
    CopyObject(model, picture.view(), StoreSettings{});
    CheckFreeSprites(model);
    return model;
}

DesignSprite frameAt(int x, int y, int mode = 0)
{
    DesignSprite frame;
    frame.x = x;
    frame.y = y;
    frame.mode = mode;
    return frame;
}

// Eight frames in a row, frame 1 multicolour, frames 2, 5 and 7 over plain white.
SpriteModel objectWithEmptySlots257()
{
    std::vector<DesignSprite> frames;
    for (int i = 0; i < 8; ++i)
        frames.push_back(frameAt(100 + 24 * i, 50, i == 1 ? 1 : 0));
    return storedObject(frames, {2, 5, 7});
}

TEST(Summary, NothingStoredListsHeadAndZeroTotals)
{
    SpriteModel model;
    ResetSpriteModel(model);
    Create_Object(model);
    model.state.currentObject = 1;
    const std::vector<std::string> expected = {
        "Object's number: 1",
        "Object's position (X,Y): (0, 0)",
        "----",
        "Sprites:",
        "Map -> DataBank | (X, Y) | mode ",
        "----",
        "Total sprites on map: 0",
        "Number of empty: 0",
        "Number of NOT empty: 0",
    };
    EXPECT_EQ(SummaryLines(model), expected);
}

TEST(Summary, OneHiResSpriteAtTheCornerOfItsObject)
{
    const SpriteModel model = storedObject({frameAt(10, 20)}, {});
    const std::vector<std::string> expected = {
        "Object's number: 0",
        "Object's position (X,Y): (10, 20)",
        "----",
        "Sprites:",
        "Map -> DataBank | (X, Y) | mode ",
        "0 -> 0 | (0, 0) | HiRes",
        "----",
        "Total sprites on map: 1",
        "Number of empty: 0",
        "Number of NOT empty: 1",
    };
    EXPECT_EQ(SummaryLines(model), expected);
}

TEST(Summary, OptimizePointsEmptySpritesAtTheFirstEmptyRecordOnly)
{
    SpriteModel model = objectWithEmptySlots257();
    const std::vector<std::string> before = SummaryLines(model);
    ASSERT_EQ(before.size(), 17u);
    EXPECT_EQ(before[6], "1 -> 1 | (24, 0) | Multi");
    EXPECT_EQ(before[7], "2 -> 2 | (48, 0) | HiRes");
    EXPECT_EQ(before[10], "5 -> 5 | (120, 0) | HiRes");
    EXPECT_EQ(before[15], "Number of empty: 3");

    const SpriteBank bankBefore = model.bank;
    Optimize(model);
    const std::vector<std::string> after = SummaryLines(model);
    ASSERT_EQ(after.size(), before.size());
    for (size_t row = 0; row < after.size(); ++row) {
        SCOPED_TRACE("row " + std::to_string(row));
        if (row == 10)
            EXPECT_EQ(after[row], "5 -> 2 | (120, 0) | HiRes");
        else if (row == 12)
            EXPECT_EQ(after[row], "7 -> 2 | (168, 0) | HiRes");
        else
            EXPECT_EQ(after[row], before[row]);
    }
    EXPECT_EQ(after[15], "Number of empty: 3");
    EXPECT_EQ(after[16], "Number of NOT empty: 5");

    // Only dataIndex moved: bytes, flags and the slot accounting are as before.
    for (int s = 0; s < BankSlots; ++s) {
        SCOPED_TRACE("slot " + std::to_string(s));
        const BankSlot& was = bankBefore.bankSlots[static_cast<size_t>(s)];
        const BankSlot& is = model.slot(s);
        EXPECT_EQ(is.dataIndex, s == 5 || s == 7 ? 2 : was.dataIndex);
        EXPECT_EQ(is.data, was.data);
        EXPECT_EQ(is.emptyFlag, was.emptyFlag);
    }
    EXPECT_EQ(model.bank.slotUsed, bankBefore.slotUsed);
    EXPECT_EQ(model.bank.freeSlots, 248);
}

TEST(Summary, OptimizeTwiceOrWithoutEmptySpritesChangesNothingFurther)
{
    struct Row {
        const char* name;
        SpriteModel model;
        int passesFirst;
    };
    std::vector<Row> rows;
    rows.push_back({"empty slots 2, 5, 7, optimised once before", objectWithEmptySlots257(), 1});
    rows.push_back({"no empty sprite", storedObject({frameAt(0, 0), frameAt(24, 0), frameAt(0, 21)}, {}), 0});
    for (Row& row : rows) {
        SCOPED_TRACE(row.name);
        for (int i = 0; i < row.passesFirst; ++i)
            Optimize(row.model);
        const SpriteBank before = row.model.bank;
        Optimize(row.model);
        for (int s = 0; s < BankSlots; ++s)
            EXPECT_EQ(row.model.slot(s).dataIndex, before.bankSlots[static_cast<size_t>(s)].dataIndex) << "slot " << s;
    }
}

}  // namespace
}  // namespace zorp
