#include "cli/PictureStore.h"

#include "designer/TestPicture.h"
#include "model/Frames.h"
#include "model/Objects.h"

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

        const std::vector<int> named = StoreAgainFromPicture(model, before.view(), after.view(), settings);
        EXPECT_EQ(named, row.named ? std::vector<int>{0} : std::vector<int>{});
        for (int i = 0; i < 2; ++i)
            EXPECT_EQ(shown(model, i), shown(expected, i)) << "sprite " << i;
        EXPECT_EQ(model.bank.freeSlots, expected.bank.freeSlots);
        EXPECT_EQ(model.current().left, expected.current().left);
    }
}

TEST(PictureStore, EveryStoredObjectIsStoredWithItsOwnFramesAndTheCurrentOneStays)
{
    TestPicture before;
    before.fill(10, 20, 48, 21, Red);
    TestPicture after;
    after.fill(10, 20, 30, 21, Red);
    after.fill(200, 100, 24, 21, Red);
    SpriteModel model = storedFrom(before);           // object 0: frames at (10, 20), (34, 20)
    ASSERT_TRUE(CreateNewObject(model));              // object 1: one frame at (200, 100)
    model.current().frameCount = 0;
    model.frame(CreateSprite(model, 200, 100, FrameDefaults{})).pcColor1 = Red;
    CopyObject(model, before.view(), StoreSettings{});
    CheckFreeSprites(model);
    ASSERT_TRUE(CreateNewObject(model));              // object 2: never stored, current
    model.bank.spriteOf(model.objects[1].slotList[0])[0] = 0x81;  // an edit in object 1

    SpriteModel expected = model;
    for (int o : {0, 1}) {
        SwitchObject(expected, o);
        CopyObject(expected, after.view(), StoreSettings{});
        CheckFreeSprites(expected);
    }
    SwitchObject(expected, 2);

    EXPECT_EQ(StoreAgainFromPicture(model, before.view(), after.view(), StoreSettings{}), std::vector<int>{1});
    EXPECT_EQ(model.state.currentObject, 2);
    EXPECT_EQ(model.current().slotCount, 0);
    for (int o : {0, 1}) {
        SCOPED_TRACE(o);
        const SpriteObject& object = model.objects[static_cast<size_t>(o)];
        ASSERT_EQ(object.slotCount, expected.objects[static_cast<size_t>(o)].slotCount);
        for (int i = 0; i < object.slotCount; ++i)
            EXPECT_EQ(model.bank.spriteOf(object.slotList[static_cast<size_t>(i)]),
                      expected.bank.spriteOf(expected.objects[static_cast<size_t>(o)].slotList[static_cast<size_t>(i)]));
    }
    EXPECT_EQ(model.bank.spriteOf(model.objects[1].slotList[0])[0], 0xFF) << "the red block under object 1's frame";
    EXPECT_EQ(model.bank.freeSlots, expected.bank.freeSlots);
}

TEST(PictureStore, AnObjectThatNoLongerFitsIsRefused)
{
    TestPicture picture;
    SpriteModel model = storedFrom(picture);  // object 0: two slots
    ASSERT_TRUE(CreateNewObject(model));
    model.current().frameCount = 0;
    for (int i = 0; i < 250; ++i)
        CreateSprite(model, 0, 0, FrameDefaults{});
    ASSERT_TRUE(CopyObject(model, picture.view(), StoreSettings{}));  // object 1 holds 250 more
    CheckFreeSprites(model);
    SwitchObject(model, 0);
    for (int i = 0; i < 8; ++i)                                       // object 0 now has 10 frames
        CreateSprite(model, 0, 0, FrameDefaults{});
    try {
        StoreAgainFromPicture(model, picture.view(), picture.view(), StoreSettings{});
        FAIL() << "stored over another object's sprites";
    } catch (const StoreRefused& error) {
        EXPECT_NE(std::string(error.what()).find("object 1 \"New Object 1\": it needs 10, 6 are free"), std::string::npos)
            << error.what();
    }
}

TEST(PictureStore, OptimizedSharingCountsAsAnEdit)
{
    TestPicture picture;  // nothing red: both sprites empty
    SpriteModel model = storedFrom(picture);
    model.bank.bankSlots[1].dataIndex = 0;  // "Optimize": the second shares the first's bytes
    model.bank.bankSlots[0].data[63] = 0x07;

    EXPECT_EQ(StoreAgainFromPicture(model, picture.view(), picture.view(), StoreSettings{}), std::vector<int>{0});
    EXPECT_EQ(model.bank.bankSlots[1].dataIndex, 1) << "a store gives every slot its own bytes again";
}

}  // namespace
}  // namespace zorp
