/*
 * Checks which picture pixels a store would lose because they are neither background nor one of a
 * frame's colour rules. The tests go from the decision for a single pixel, through counts per
 * frame and per object, to the list of points and the sentence shown for them. The shared fixture
 * places three HiRes frames side by side on a black picture, and each test paints patches whose
 * sizes give the expected counts.
 */
#include "model/Unmatched.h"
#include "model/Frames.h"
#include "model/Objects.h"
#include "tests/designer/TestPicture.h"

#include <gtest/gtest.h>

namespace zorp {
namespace {

using test::TestPicture;

// Red is in the lowest byte and blue in the highest, the reverse of the usual RGB notation.
constexpr PcColor Ground = 0x000000, Red = 0x0000FF, Green = 0x00FF00, Blue = 0xFF0000, Grey = 0x808080;

TEST(Unmatched, PixelsThatAreNeitherBackgroundNorARule)
{
    struct Case {
        const char* name;
        int mode;
        PcColor colour;
        bool matched;
    };
    // All three rules are set for every case, so a HiRes mismatch on green or blue comes from the
    // mode and not from a missing colour.
    DesignSprite frame;
    frame.pcColor1 = Red;
    frame.pcColor2 = Green;
    frame.pcColor3 = Blue;
    const std::vector<Case> cases = {
        {"background", 0, Ground, true},          {"HiRes rule 1", 0, Red, true},
        {"HiRes shows no rule 2", 0, Green, false}, {"HiRes shows no rule 3", 0, Blue, false},
        {"Multi rule 2", 1, Green, true},          {"Multi rule 3", 1, Blue, true},
        {"no rule at all", 1, Grey, false},        {"outside the picture", 0, OutsidePicture, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        frame.mode = c.mode;
        EXPECT_EQ(PixelMatched(frame, c.colour, Ground), c.matched);
    }
}

struct Fixture {
    SpriteModel model;
    TestPicture picture{120, 60};
    Fixture()
    {
        ResetSpriteModel(model);
        picture.fill(0, 0, 120, 60, Ground);
        model.current().frameCount = 3;
        // Frames start at x = 0, 30 and 60 and are 24 wide, so six columns between neighbours, and
        // everything from column 84 on, belong to no frame.
        for (int i = 0; i < 3; ++i) {
            model.frame(i) = DesignSprite{};
            model.frame(i).x = 30 * i;
            model.frame(i).pcColor1 = Red;
        }
    }
};

TEST(Unmatched, CountsEachStoredFrameAndNamesThem)
{
    Fixture f;
    f.picture.fill(0, 0, 4, 2, Red);     // frame 0: all matched
    f.picture.fill(30, 0, 5, 2, Grey);   // frame 1: 10 lost
    f.picture.fill(60, 5, 3, 9, Green);  // frame 2: 27 lost while HiRes
    f.picture.fill(110, 50, 10, 10, Grey);  // no frame here
    const auto frames = UnmatchedPixels(f.model, 0, f.picture.view(), Ground, true);
    // Each entry is a frame index and its count; frame 0 lost nothing and therefore has no entry.
    EXPECT_EQ(frames, (std::vector<FrameUnmatched>{{1, 10}, {2, 27}}));
    EXPECT_EQ(TotalUnmatched(frames), 37);
    EXPECT_EQ(UnmatchedText(frames), "37 pixels matched no colour rule in frames 1 and 2");

    // In Multi mode the third rule now covers the green patch, so the 27 pixels of frame 2 are no
    // longer lost.
    f.model.frame(2).mode = 1;
    f.model.frame(2).pcColor2 = Blue;
    f.model.frame(2).pcColor3 = Green;
    EXPECT_EQ(UnmatchedText(UnmatchedPixels(f.model, 0, f.picture.view(), Ground, true)),
              "10 pixels matched no colour rule in frame 1");
    // A frame of a hidden layer is not stored, unless the store takes every layer.
    f.model.frame(1).layer = 3;
    f.model.layers.visible[3] = false;
    EXPECT_TRUE(UnmatchedPixels(f.model, 0, f.picture.view(), Ground, true).empty());
    EXPECT_EQ(UnmatchedPixels(f.model, 0, f.picture.view(), Ground, false).size(), 1u);
    // The user's background: now the black ground is lost and grey is not.
    EXPECT_EQ(TotalUnmatched(UnmatchedPixels(f.model, 0, f.picture.view(), Grey, false)), 3 * 504 - 8 - 10 - 27);
}

TEST(Unmatched, OtherObjectsAreCountedWithTheirOwnFrames)
{
    Fixture f;
    f.picture.fill(90, 30, 2, 1, Grey);
    ASSERT_TRUE(CreateNewObject(f.model));
    // Object 0 is current while object 1 is filled and counted, which shows that the count follows
    // the index passed in.
    SwitchObject(f.model, 0);
    DesignSprite frame;
    frame.x = 90;
    frame.y = 30;
    frame.pcColor1 = Red;
    SetFramesOf(f.model, 1, {frame});
    EXPECT_TRUE(UnmatchedPixels(f.model, 0, f.picture.view(), Ground, true).empty());
    EXPECT_EQ(UnmatchedPixels(f.model, 1, f.picture.view(), Ground, true), (std::vector<FrameUnmatched>{{0, 2}}));
}

TEST(Unmatched, PointsAreEachPixelOnceAlsoWhereFramesOverlap)
{
    Fixture f;
    // Frame 1 now covers columns 2 to 25, so the two grey pixels at (2, 3) and (3, 3) lie in both
    // frames but must be listed once.
    f.model.frame(1).x = 2;  // over frame 0
    f.picture.fill(2, 3, 2, 1, Grey);
    f.picture.fill(0, 20, 1, 1, Grey);
    EXPECT_EQ(UnmatchedPoints(f.model, f.picture.view(), Ground, true),
              (std::vector<PicturePoint>{{2, 3}, {3, 3}, {0, 20}}));
}

TEST(Unmatched, NumberLists)
{
    EXPECT_EQ(NumberList({}), "");
    EXPECT_EQ(NumberList({2}), "2");
    EXPECT_EQ(NumberList({2, 5}), "2 and 5");
    EXPECT_EQ(NumberList({2, 5, 7}), "2, 5 and 7");
    // A single pixel in a single frame takes the singular for both words, and the frame index is
    // printed unchanged.
    EXPECT_EQ(UnmatchedText({{4, 1}}), "1 pixel matched no colour rule in frame 4");
}

}  // namespace
}  // namespace zorp
