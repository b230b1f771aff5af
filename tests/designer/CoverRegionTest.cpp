/*
 * Checks how a region of a picture is covered with 24 x 21 frames wherever the last picked colour
 * occurs. CalcOffset, the search down one strip, is tested first by itself; the CoverRegion tests
 * then check the frames that come out, their order and which one ends up selected. The pictures
 * are painted in memory, and the colour to look for travels in the model's state, so it has to be
 * set before CoverRegion is called.
 */
#include "designer/CoverRegion.h"
#include "TestPicture.h"

#include <gtest/gtest.h>
#include <vector>

namespace zorp {
namespace {

using test::TestPicture;
constexpr PcColor Blue = 0xFF0000;

// Sets the frame count to 0 after the reset, so that the positions and the returned count can be
// compared without the frames a fresh object starts with.
SpriteModel emptyObject()
{
    SpriteModel model;
    ResetSpriteModel(model);
    model.current().frameCount = 0;
    model.state.lastPickedColor = Blue;
    return model;
}

std::vector<std::pair<int, int>> framesOf(const SpriteModel& model)
{
    std::vector<std::pair<int, int>> positions;
    for (int i = 0; i < model.current().frameCount; ++i)
        positions.emplace_back(model.frame(i).x, model.frame(i).y);
    return positions;
}

TEST(CalcOffset, FirstRowOfTheStripHoldingTheColourWithinTheLimit)
{
    TestPicture picture;
    picture.fill(123, 60, 1, 1, Blue);
    // The strip is 24 wide, columns 100 to 123, and the result counts from the start row: 60 - 50
    // = 10. The last row is included, so 60 finds the pixel and 59 does not.
    EXPECT_EQ(CalcOffset(picture.view(), Blue, 100, 50, 60), 10);
    EXPECT_EQ(CalcOffset(picture.view(), Blue, 100, 50, 59), NoMatchingRow);
    EXPECT_EQ(CalcOffset(picture.view(), Blue, 99, 50, 100), NoMatchingRow);  // the pixel is one past the strip
    EXPECT_EQ(CalcOffset(picture.view(), Blue, 100, 61, 100), NoMatchingRow);
}

TEST(CoverRegion, ABlob30By50IsCoveredBySixFramesInTwoColumns)
{
    TestPicture picture;
    picture.fill(100, 100, 30, 50, Blue);
    SpriteModel model = emptyObject();
    // The corner first moves from (50, 60) to the blob at (100, 100). 30 columns need two strips,
    // at 100 and 124, and 50 rows need three frames, at 100, 121 and 142.
    EXPECT_EQ(CoverRegion(model, picture.view(), 50, 60, 300, 300, FrameDefaults{}), 6);
    EXPECT_EQ(framesOf(model), (std::vector<std::pair<int, int>>{
                                   {100, 100}, {100, 121}, {100, 142}, {124, 100}, {124, 121}, {124, 142}}));
    EXPECT_EQ(model.state.selectedFrame, 5);
}

TEST(CoverRegion, WithoutThePickedColourTheStripsStartFromTheUnchangedCorner)
{
    TestPicture picture;
    picture.fill(70, 30, 1, 1, Blue);  // right of the region, inside the last column's strip
    SpriteModel model = emptyObject();
    // Strips start at 0, 24 and 48. The last spans columns 48 to 71, so it finds the pixel at 70
    // although the region ends at 50.
    EXPECT_EQ(CoverRegion(model, picture.view(), 0, 0, 50, 40, FrameDefaults{}), 1);
    EXPECT_EQ(framesOf(model), (std::vector<std::pair<int, int>>{{48, 30}}));

    SpriteModel none = emptyObject();
    EXPECT_EQ(CoverRegion(none, TestPicture().view(), 0, 0, 449, 449, FrameDefaults{}), 0);
    EXPECT_EQ(none.state.selectedFrame, -1);
}

TEST(CoverRegion, StopsAtTheFrameLimitAndStillSelectsTheLastFrame)
{
    TestPicture picture;
    for (int y = 0; y < 450; y += 10)
        for (int x = 0; x < 450; x += 10)
            picture.fill(x, y, 3, 3, Blue);
    SpriteModel model;
    ResetSpriteModel(model);
    model.state.lastPickedColor = Blue;
    CoverRegion(model, picture.view(), 0, 0, 449, 449, FrameDefaults{});
    EXPECT_EQ(model.current().frameCount, 250);
    EXPECT_EQ(model.state.selectedFrame, 249);
}

TEST(CoverRegion, ReachesTheFarCornerOfTheLargestPicture)
{
    // a column whose second pixel lies 999 rows below the first frame's bottom, and a blob in the picture's last
    // 24 x 21 pixels
    TestPicture picture(4096, 4096);
    picture.fill(2000, 1000, 1, 1, Blue);
    picture.fill(2000, 2020, 1, 1, Blue);
    picture.fill(4072, 4075, 24, 21, Blue);
    // The first frame takes rows 1000 to 1020, so the search goes on at 1021 and 2020 - 1021 =
    // 999.
    EXPECT_EQ(CalcOffset(picture.view(), Blue, 2000, 1021, 4095), 999);

    SpriteModel model = emptyObject();
    EXPECT_EQ(CoverRegion(model, picture.view(), 2000, 1000, 2023, 2100, FrameDefaults{}), 2);
    EXPECT_EQ(framesOf(model), (std::vector<std::pair<int, int>>{{2000, 1000}, {2000, 2020}}));
    SpriteModel corner = emptyObject();
    EXPECT_EQ(CoverRegion(corner, picture.view(), 4000, 4000, 4095, 4095, FrameDefaults{}), 1);
    EXPECT_EQ(framesOf(corner), (std::vector<std::pair<int, int>>{{4072, 4075}}));
}

}  // namespace
}  // namespace zorp
