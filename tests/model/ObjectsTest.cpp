#include "model/Objects.h"

#include "model/Frames.h"
#include "model/Store.h"

#include <gtest/gtest.h>
#include <random>
#include <string>
#include <vector>

namespace zorp {
namespace {

SpriteModel freshModel()
{
    SpriteModel model;
    ResetSpriteModel(model);
    return model;
}

// A frame with every attribute its own, so a lost or mixed-up field shows.
DesignSprite distinctFrame(int seed)
{
    return DesignSprite{seed, seed + 1, static_cast<PcColor>(0x010203 * seed), static_cast<PcColor>(seed + 7),
                        static_cast<PcColor>(seed + 8), seed % 16, (seed + 3) % 16, (seed + 5) % 16, seed % 2, seed % 8};
}

std::vector<DesignSprite> distinctFrames(int count, int seed)
{
    std::vector<DesignSprite> frames;
    for (int i = 0; i < count; ++i)
        frames.push_back(distinctFrame(seed + 11 * i));
    return frames;
}

bool sameFrames(const std::vector<DesignSprite>& a, const std::vector<DesignSprite>& b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        const DesignSprite &x = a[i], &y = b[i];
        if (x.x != y.x || x.y != y.y || x.pcColor1 != y.pcColor1 || x.pcColor2 != y.pcColor2 || x.pcColor3 != y.pcColor3 ||
            x.c64Color1 != y.c64Color1 || x.c64Color2 != y.c64Color2 || x.c64Color3 != y.c64Color3 || x.mode != y.mode ||
            x.layer != y.layer)
            return false;
    }
    return true;
}

std::vector<DesignSprite> startUpFrames()
{
    std::vector<DesignSprite> frames(9);
    for (int i = 0; i < 9; ++i) {
        frames[static_cast<size_t>(i)].x = (i % 3) * SpriteWidth;
        frames[static_cast<size_t>(i)].y = (i / 3) * SpriteHeight;
    }
    return frames;
}

TEST(Objects, CreateMakesTheNextObjectCurrentWithStartUpFramesUpToTen)
{
    SpriteModel model = freshModel();
    SetFramesOf(model, 0, distinctFrames(12, 3));
    model.state.selectedFrame = 4;
    model.multiSelected[2] = 1;
    for (int n = 2; n <= MaxObjects; ++n) {
        SCOPED_TRACE("object " + std::to_string(n));
        ASSERT_TRUE(CreateNewObject(model));
        EXPECT_EQ(model.state.objectCount, n);
        EXPECT_EQ(model.state.currentObject, n - 1);
        EXPECT_EQ(model.current().name, "New Object " + std::to_string(n));
        EXPECT_EQ(model.current().slotCount, 0);
        EXPECT_EQ(model.state.selectedFrame, -1);
        EXPECT_EQ(model.multiSelected[2], 0);
        EXPECT_TRUE(sameFrames(FramesOf(model, n - 1), startUpFrames()));
        SetFramesOf(model, n - 1, distinctFrames(n, 100 * n));
    }
    EXPECT_FALSE(CreateNewObject(model));
    EXPECT_EQ(model.state.objectCount, MaxObjects);
    EXPECT_EQ(model.state.currentObject, MaxObjects - 1);
    EXPECT_TRUE(sameFrames(FramesOf(model, 0), distinctFrames(12, 3)));
    for (int n = 2; n <= MaxObjects; ++n)
        EXPECT_TRUE(sameFrames(FramesOf(model, n - 1), distinctFrames(n, 100 * n)));
}

// Random creates, deletes, switches and frame edits against a plain list of each object's frames.
TEST(Objects, EveryObjectKeepsItsOwnCompleteFramesThroughSwitchesAndDeletes)
{
    SpriteModel model = freshModel();
    std::vector<std::vector<DesignSprite>> reference = {startUpFrames()};
    std::vector<std::string> names = {"New Object 1"};
    std::mt19937 random(22);
    int current = 0;
    for (int round = 0; round < 2000; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        switch (random() % 4) {
        case 0:  // create
            if (CreateNewObject(model)) {
                reference.push_back(startUpFrames());
                names.push_back("New Object " + std::to_string(reference.size()));
                current = static_cast<int>(reference.size()) - 1;
            } else {
                ASSERT_EQ(reference.size(), static_cast<size_t>(MaxObjects));
            }
            break;
        case 1: {  // delete
            const int deleted = DeleteObject(model);
            if (reference.size() < 2) {
                ASSERT_EQ(deleted, -1);
                break;
            }
            ASSERT_EQ(deleted, current);
            reference.erase(reference.begin() + current);
            names.erase(names.begin() + current);
            current = std::min(current, static_cast<int>(reference.size()) - 1);
            break;
        }
        case 2: {  // switch
            const int to = static_cast<int>(random() % reference.size());
            EXPECT_EQ(SwitchObject(model, to), to != current);
            current = to;
            break;
        }
        default: {  // edit the current object's frames in place, as the designer does
            const int count = static_cast<int>(random() % 40);
            std::vector<DesignSprite> frames = distinctFrames(count, static_cast<int>(random() % 1000));
            model.current().frameCount = count;
            for (int i = 0; i < count; ++i)
                model.frame(i) = frames[static_cast<size_t>(i)];
            reference[static_cast<size_t>(current)] = frames;
            break;
        }
        }
        ASSERT_EQ(model.state.objectCount, static_cast<int>(reference.size()));
        ASSERT_EQ(model.state.currentObject, current);
        for (size_t o = 0; o < reference.size(); ++o) {
            ASSERT_TRUE(sameFrames(FramesOf(model, static_cast<int>(o)), reference[o])) << "object " << o;
            ASSERT_EQ(model.objects[o].name, names[o]);
        }
    }
}

TEST(Objects, SwitchRefusesTheCurrentAndUncreatedObjects)
{
    SpriteModel model = freshModel();
    CreateNewObject(model);
    model.state.selectedFrame = 3;
    EXPECT_FALSE(SwitchObject(model, 1));
    EXPECT_FALSE(SwitchObject(model, 2));
    EXPECT_FALSE(SwitchObject(model, -1));
    EXPECT_EQ(model.state.selectedFrame, 3);
    EXPECT_TRUE(FramesOf(model, 2).empty());
}

struct Picture {
    std::vector<uint32_t> pixels = std::vector<uint32_t>(450 * 450, argbFromPc(0x0000FF));
    BitmapView view() const { return BitmapView{pixels.data(), 450, 450, 450}; }
};

// Stores the current object with `count` frames of colour 1 matching the picture, one beside the other.
void storeFrames(SpriteModel& model, const Picture& picture, int count)
{
    model.current().frameCount = 0;
    for (int i = 0; i < count; ++i) {
        const int n = CreateSprite(model, (i % 18) * SpriteWidth, (i / 18) * SpriteHeight, FrameDefaults{});
        model.frame(n).pcColor1 = 0x0000FF;
        model.frame(n).c64Color1 = model.state.currentObject;
    }
    ASSERT_TRUE(CopyObject(model, picture.view(), StoreSettings{}));
    CheckFreeSprites(model);
}

TEST(Objects, DeleteFreesTheSlotsAndRenumbersTheObjectsAfterIt)
{
    const Picture picture;
    SpriteModel model = freshModel();
    storeFrames(model, picture, 3);  // slots 0..2
    CreateNewObject(model);
    storeFrames(model, picture, 4);  // slots 3..6
    CreateNewObject(model);
    storeFrames(model, picture, 2);  // slots 7..8
    model.objects[2].name = "Walk 3";
    EXPECT_EQ(model.bank.freeSlots, 256 - 9);

    ASSERT_TRUE(SwitchObject(model, 1));
    EXPECT_EQ(model.layerOrder[0], 6);  // its own stored slots, for the Browser
    EXPECT_EQ(DeleteObject(model), 1);
    EXPECT_EQ(model.state.objectCount, 2);
    EXPECT_EQ(model.state.currentObject, 1);
    EXPECT_EQ(model.current().name, "Walk 3");
    EXPECT_EQ(model.current().slotCount, 2);
    EXPECT_EQ(model.current().slotList[0], 7);
    EXPECT_EQ(model.layerOrder[0], 8);
    EXPECT_EQ(model.bank.freeSlots, 256 - 5);
    for (int s = 3; s <= 6; ++s)
        EXPECT_EQ(model.bank.slotUsed[static_cast<size_t>(s)], 0) << s;
    EXPECT_EQ(model.current().frameCount, 2);
    EXPECT_TRUE(model.objects[2].name.empty());

    // Deleting the last object makes the new last one current; one object is never deleted.
    EXPECT_EQ(DeleteObject(model), 1);
    EXPECT_EQ(model.state.currentObject, 0);
    EXPECT_EQ(model.current().frameCount, 3);
    EXPECT_EQ(model.bank.freeSlots, 256 - 3);
    EXPECT_EQ(DeleteObject(model), -1);
    EXPECT_EQ(model.state.objectCount, 1);
}

TEST(Objects, StoreIsRefusedWhenOtherObjectsHoldTooManySlots)
{
    const Picture picture;
    SpriteModel model = freshModel();
    storeFrames(model, picture, 250);  // slots 0..249
    CreateNewObject(model);
    storeFrames(model, picture, 5);  // slots 250..254

    // Object 3 needs two slots, but only slot 255 is free: nothing is stored and nothing changes.
    CreateNewObject(model);
    model.current().frameCount = 2;
    model.frame(0).pcColor1 = model.frame(1).pcColor1 = 0x0000FF;
    const auto bankBefore = model.bank.bankSlots[255].data;
    EXPECT_EQ(FramesToStore(model, StoreSettings{}), 2);
    EXPECT_EQ(SlotsForStore(model), 1);
    EXPECT_FALSE(CopyObject(model, picture.view(), StoreSettings{}));
    EXPECT_EQ(model.current().slotCount, 0);
    EXPECT_EQ(model.bank.slotUsed[255], 0);
    EXPECT_EQ(model.bank.bankSlots[255].data, bankBefore);
    EXPECT_EQ(model.objects[1].slotList[4], 254);

    // One frame fits, into slot 255; a frame on a hidden layer does not count when only visible ones are stored.
    model.frame(1).layer = 3;
    EXPECT_TRUE(CopyObject(model, picture.view(), StoreSettings{}));
    CheckFreeSprites(model);
    EXPECT_EQ(model.current().slotList[0], 255);
    EXPECT_EQ(model.bank.freeSlots, 0);
    // Storing an object again may reuse its own slots.
    EXPECT_TRUE(SwitchObject(model, 1));
    EXPECT_EQ(SlotsForStore(model), 5);
    EXPECT_TRUE(CopyObject(model, picture.view(), StoreSettings{}));
}

}  // namespace
}  // namespace zorp
