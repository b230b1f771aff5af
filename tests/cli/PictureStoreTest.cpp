#include "cli/PictureStore.h"

#include "designer/TestPicture.h"
#include "model/Frames.h"

#include <gtest/gtest.h>

namespace zorp {
namespace {

using test::TestPicture;

constexpr PcColor Red = 0x0000FF;

// One object of two frames side by side, pcColor1 red, stored from `picture`.
SpriteModel storedFrom(const TestPicture& picture, const StoreSettings& settings = {})
{
    SpriteModel model;
    ResetSpriteModel(model);
    model.current().frameCount = 0;
    for (int x : {10, 34}) {
        const int i = CreateSprite(model, x, 20, FrameDefaults{});
        model.frame(i).pcColor1 = Red;
        model.frame(i).c64Color1 = 2;
    }
    CopyObject(model, picture.view(), settings);
    CheckFreeSprites(model);
    return model;
}

SpriteData shown(const SpriteModel& model, int i) { return model.bank.spriteOf(model.current().slotList[static_cast<size_t>(i)]); }

TEST(PictureStore, GivesWhatAStoreFromTheNewPictureGivesAndNamesEditedObjects)
{
    TestPicture before;
    before.fill(10, 20, 24, 21, Red);
    TestPicture after;
    after.fill(34, 20, 12, 21, Red);

    struct Row {
        const char* name;
        StoreOption option;
        bool edited;
        bool named;
    };
    const std::vector<Row> rows = {
        {"unedited object: stored again, not named", StoreOption::CopyData, false, false},
        {"edited object: the edit is replaced and the object named", StoreOption::CopyData, true, true},
        {"store that keeps the bytes: the edit stays, nothing named", StoreOption::KeepData, true, false},
        {"store that clears the bytes: the edit is gone, object named", StoreOption::ClearData, true, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const StoreSettings settings{row.option, true};
        SpriteModel model = storedFrom(before, settings);
        if (row.edited)
            model.bank.spriteOf(model.current().slotList[1])[5] ^= 0x10;
        SpriteModel expected = model;
        CopyObject(expected, after.view(), settings);
        CheckFreeSprites(expected);

        const std::vector<int> named = StoreAgainFromPicture(model, {0}, before.view(), after.view(), settings);
        EXPECT_EQ(named, row.named ? std::vector<int>{0} : std::vector<int>{});
        for (int i = 0; i < 2; ++i)
            EXPECT_EQ(shown(model, i), shown(expected, i)) << "sprite " << i;
        EXPECT_EQ(model.bank.freeSlots, expected.bank.freeSlots);
        EXPECT_EQ(model.current().left, expected.current().left);
    }
}

TEST(PictureStore, OptimizedSharingCountsAsAnEditAndKeepsTheCurrentObject)
{
    TestPicture picture;  // nothing red: both sprites empty
    SpriteModel model = storedFrom(picture);
    model.bank.bankSlots[1].dataIndex = 0;  // "Optimize": the second shares the first's bytes
    model.bank.bankSlots[0].data[63] = 0x07;
    ASSERT_TRUE(Create_Object(model));      // object 1 is current and holds nothing
    model.state.currentObject = 1;

    const std::vector<int> named = StoreAgainFromPicture(model, {0}, picture.view(), picture.view(), StoreSettings{});
    EXPECT_EQ(named, std::vector<int>{0});
    EXPECT_EQ(model.state.currentObject, 1);
    EXPECT_EQ(model.bank.bankSlots[1].dataIndex, 1) << "a store gives every slot its own bytes again";
}

}  // namespace
}  // namespace zorp
