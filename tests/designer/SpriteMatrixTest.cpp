#include "designer/SpriteMatrix.h"
#include "model/FramePlace.h"
#include "model/Convert.h"
#include "TestPicture.h"

#include <gtest/gtest.h>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

namespace zorp {
namespace {

using test::TestPicture;
constexpr PcColor Blue = 0xFF0000;

SpriteModel emptyObject()
{
    SpriteModel model;
    ResetSpriteModel(model);
    model.current().frameCount = 0;
    model.state.lastPickedColor = Blue;
    return model;
}

std::vector<FramePosition> framesOf(const SpriteModel& model)
{
    std::vector<FramePosition> positions;
    for (int i = 0; i < model.current().frameCount; ++i)
        positions.push_back({model.frame(i).x, model.frame(i).y});
    return positions;
}

TEST(SpriteMatrix, CountLabelReadsEachBoxWithAZeroInFront)
{
    EXPECT_EQ(MatrixCountText("4", "3"), "12, [72 * 84px]");
    EXPECT_EQ(MatrixCountText("4", ""), "0, [0 * 84px]");
    EXPECT_THROW(MatrixCountText("4", "x"), ConvertError);
}

TEST(SpriteMatrix, CreatesFramesInBothOrders)
{
    MatrixSettings settings;
    settings.rows = 2;
    settings.columns = 3;
    settings.x0 = 10;
    settings.y0 = 20;
    struct Row {
        const char* name;
        bool vertical;
        std::vector<FramePosition> expected;
    };
    const std::vector<Row> rows = {
        {"row by row", false, {{10, 20}, {34, 20}, {58, 20}, {10, 41}, {34, 41}, {58, 41}}},
        {"column by column", true, {{10, 20}, {10, 41}, {34, 20}, {34, 41}, {58, 20}, {58, 41}}},
    };
    const TestPicture picture;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        SpriteModel model = emptyObject();
        settings.verticalOrder = row.vertical;
        EXPECT_EQ(CreateMatrix(model, picture.view(), settings, MatrixOffsets{}, FrameDefaults{}), 6);
        EXPECT_EQ(framesOf(model), row.expected);
        EXPECT_EQ(model.state.selectedFrame, 5);
    }
}

TEST(SpriteMatrix, GapsAndColumnOffsetsShiftThePositionsOnlyTheFirstEightColumnsHaveOffsets)
{
    MatrixSettings settings;
    settings.x0 = 5;
    settings.y0 = 7;
    settings.hgap = 2;
    settings.vgap = -1;
    MatrixOffsets offsets{};
    offsets[0] = 0;
    offsets[1] = 5;
    offsets[2] = 10;
    offsets[8] = 99;  // never used
    EXPECT_EQ(MatrixPosition(settings, offsets, 0, 0), (FramePosition{5, 7}));
    EXPECT_EQ(MatrixPosition(settings, offsets, 0, 1), (FramePosition{31, 12}));
    EXPECT_EQ(MatrixPosition(settings, offsets, 1, 2), (FramePosition{57, 37}));
    EXPECT_EQ(MatrixPosition(settings, offsets, 0, 8), (FramePosition{213, 7}));
}

TEST(SpriteMatrix, SkipsEmptyPositionsWhenAskedAndTheNextFramesTakeTheNextNumbers)
{
    TestPicture picture;
    picture.fill(30, 5, 1, 1, Blue);  // inside the second position only (24..47, 0..20)
    picture.fill(50, 25, 1, 1, Blue); // inside the third position only (48..71, 21..41)
    MatrixSettings settings;
    settings.rows = 2;
    settings.columns = 3;
    settings.skipEmpty = true;
    // with rows 0 and 21: positions (0,0) (24,0) (48,0) (0,21) (24,21) (48,21)
    SpriteModel model = emptyObject();
    CreateMatrix(model, picture.view(), settings, MatrixOffsets{}, FrameDefaults{});
    EXPECT_EQ(framesOf(model), (std::vector<FramePosition>{{24, 0}, {48, 21}}));
    EXPECT_FALSE(CheckEmpty(picture.view(), Blue, 7, 5));   // the pixel is in the window's last column
    EXPECT_TRUE(CheckEmpty(picture.view(), Blue, 31, 0));   // one column too far right
}

TEST(SpriteMatrix, SkippingEmptyPositionsOfAColourThePictureLacksMakesNoFrameAtOnce)
{
    MatrixSettings settings;
    settings.rows = 100000;
    settings.columns = 100000;
    settings.skipEmpty = true;
    SpriteModel model = emptyObject();
    const TestPicture picture;
    EXPECT_EQ(CreateMatrix(model, picture.view(), settings, MatrixOffsets{}, FrameDefaults{}), 0);
    EXPECT_EQ(model.state.selectedFrame, -1);
}

// The plain reading of "CREATE": every position in creation order, each looked at pixel by pixel.
std::vector<FramePosition> plainMatrix(SpriteModel model, const BitmapView& bitmap, const MatrixSettings& settings,
                                       const MatrixOffsets& offsets)
{
    const int outer = settings.verticalOrder ? settings.columns : settings.rows;
    const int inner = settings.verticalOrder ? settings.rows : settings.columns;
    for (int a = 0; a < outer; ++a)
        for (int b = 0; b < inner; ++b) {
            const FramePosition at = settings.verticalOrder ? MatrixPosition(settings, offsets, b, a)
                                                            : MatrixPosition(settings, offsets, a, b);
            if (model.current().frameCount >= FramesPerObject)
                return framesOf(model);
            const int x = static_cast<int>(at.x), y = static_cast<int>(at.y);
            if (!settings.skipEmpty || !CheckEmpty(bitmap, model.state.lastPickedColor, x, y))
                CreateSprite(model, x, y, FrameDefaults{});
        }
    return framesOf(model);
}

TEST(SpriteMatrix, MatchesThePlainWalkOnRandomMatrices)
{
    TestPicture picture;
    uint32_t seed = 12345;
    const auto next = [&seed](int lo, int hi) {
        seed = seed * 1664525u + 1013904223u;
        return lo + static_cast<int>((seed >> 8) % static_cast<uint32_t>(hi - lo + 1));
    };
    for (int n = 0; n < 12; ++n)
        picture.fill(next(0, 449), next(0, 449), next(1, 12), next(1, 12), Blue);
    for (int round = 0; round < 600; ++round) {
        MatrixSettings settings;
        settings.rows = next(0, 40);
        settings.columns = next(0, 40);
        settings.x0 = next(-120, 500);
        settings.y0 = next(-120, 500);
        settings.hgap = next(0, 3) == 0 ? -SpriteWidth : next(-30, 40);   // a zero step now and then
        settings.vgap = next(0, 3) == 0 ? -SpriteHeight : next(-30, 40);
        settings.verticalOrder = next(0, 1) == 1;
        settings.skipEmpty = next(0, 4) != 0;
        MatrixOffsets offsets{};
        for (int c = 0; c < 8; ++c)
            offsets[static_cast<size_t>(c)] = next(0, 1) ? next(-60, 60) : 0;
        SpriteModel model = emptyObject();
        const int colourCase = next(0, 3);
        model.state.lastPickedColor = colourCase == 0 ? OutsidePicture : colourCase == 1 ? PcColor{0x00AA00} : Blue;
        for (int k = next(0, 1) ? next(0, 249) : 0; k > 0; --k)
            CreateSprite(model, 0, 0, FrameDefaults{});
        SCOPED_TRACE("round " + std::to_string(round));
        const std::vector<FramePosition> expected = plainMatrix(model, picture.view(), settings, offsets);
        CreateMatrix(model, picture.view(), settings, offsets, FrameDefaults{});
        ASSERT_EQ(framesOf(model), expected);
    }
}

TEST(SpriteMatrix, HugeMatricesAnswerAtOnce)
{
    // Each would visit about four billion billion positions one by one.
    TestPicture picture;
    picture.fill(100, 100, 1, 1, Blue);
    struct Row {
        const char* name;
        int hgap, vgap;
        PcColor colour;
        int frames;
    };
    const std::vector<Row> rows = {
        {"touching sprites: the pixel is in one position", 0, 0, Blue, 1},
        {"one pixel apart: the 11 x 11 positions from (90, 90) that hold the pixel", -23, -20, Blue, 121},
        {"every column on the same x", -24, 0, Blue, 250},
        {"every row on the same y", 0, -21, Blue, 250},
        {"all on one position that is empty", -24, -21, 0x00AA00, 0},
        {"outside positions hold the outside value", 0, 0, OutsidePicture, 250},
    };
    for (const Row& row : rows) {
        for (const bool vertical : {false, true}) {
            SCOPED_TRACE(std::string(row.name) + (vertical ? ", column by column" : ", row by row"));
            MatrixSettings settings;
            settings.rows = std::numeric_limits<int>::max();
            settings.columns = std::numeric_limits<int>::max();
            settings.x0 = 90;
            settings.y0 = 90;
            settings.hgap = row.hgap;
            settings.vgap = row.vgap;
            settings.verticalOrder = vertical;
            settings.skipEmpty = true;
            SpriteModel model = emptyObject();
            model.state.lastPickedColor = row.colour;
            if (row.colour == 0x00AA00)
                picture.fill(0, 0, 1, 1, 0x00AA00);  // in the picture, not at (90, 90)
            EXPECT_EQ(CreateMatrix(model, picture.view(), settings, MatrixOffsets{}, FrameDefaults{}), row.frames);
        }
    }
    MatrixSettings thousand;  // the window's case: 1000 x 1000
    thousand.rows = thousand.columns = 1000;
    thousand.skipEmpty = true;
    SpriteModel model = emptyObject();
    EXPECT_EQ(CreateMatrix(model, picture.view(), thousand, MatrixOffsets{}, FrameDefaults{}), 1);
    EXPECT_EQ(framesOf(model), (std::vector<FramePosition>{{96, 84}}));
}

TEST(SpriteMatrix, AFrameBeyondTheCoordinateRangeIsRefused)
{
    MatrixSettings settings;
    settings.rows = 1;
    settings.columns = 3;
    settings.hgap = FrameCoordinateLimit - 30;  // the second frame 6 short of the limit, the third beyond it
    SpriteModel model = emptyObject();
    const TestPicture picture;
    EXPECT_THROW(CreateMatrix(model, picture.view(), settings, MatrixOffsets{}, FrameDefaults{}), std::out_of_range);
    EXPECT_EQ(framesOf(model), (std::vector<FramePosition>{{0, 0}, {FrameCoordinateLimit - 6, 0}}));
}

TEST(SpriteMatrix, StopsAtTheFrameLimit)
{
    MatrixSettings settings;
    settings.rows = 20;
    settings.columns = 20;
    SpriteModel model;
    ResetSpriteModel(model);  // nine frames already
    const TestPicture picture;
    EXPECT_EQ(CreateMatrix(model, picture.view(), settings, MatrixOffsets{}, FrameDefaults{}), 241);
    EXPECT_EQ(model.current().frameCount, 250);
    EXPECT_EQ(model.state.selectedFrame, 249);
}

TEST(CalculateOffsets, FindsEachColumnsFirstRowOfThePickedColour)
{
    TestPicture picture;
    const int x0 = 10, y0 = 30, hgap = 6;
    picture.fill(x0 + 23, y0 + 7, 1, 1, Blue);       // column 0: its strip's last pixel, 7 rows down
    picture.fill(x0 + 24, y0 + 2, 5, 1, Blue);       // in the gap: no column's strip
    picture.fill(x0 + 60, y0 + 390, 1, 1, Blue);     // column 2, row 420
    picture.fill(x0 + 60, y0 - 1, 1, 1, Blue);       // above y0: not seen
    picture.fill(x0 + 8 * 30, y0, 1, 1, Blue);       // the ninth column: never computed
    MatrixOffsets offsets{};
    offsets[1] = 44;
    offsets[100] = 3;
    CalculateOffsets(picture.view(), Blue, 12, x0, y0, hgap, offsets);
    EXPECT_EQ(offsets[0], 7);
    EXPECT_EQ(offsets[1], 0);
    EXPECT_EQ(offsets[2], 390);
    EXPECT_EQ(offsets[8], 0);
    EXPECT_EQ(offsets[100], 0);

    picture.fill(x0, 440, 1, 1, Blue);  // below row 420
    CalculateOffsets(picture.view(), Blue, 1, x0, 425, hgap, offsets);
    EXPECT_EQ(offsets[0], 0) << "past row 420 only row y0 itself is read";
}

TEST(CalculateOffsets, ReachesDownATallPicture)
{
    struct Row {
        const char* name;
        int height, pixelRow;
        int expected;
    };
    // one column at x 0 from row 0; the lowest row looked at is 420, or 30 above the bottom of a taller picture
    const std::vector<Row> rows = {
        {"450 rows: row 421 is past the canvas's limit", 450, 421, 0},
        {"806 rows: row 776 is the last looked at", 806, 776, 776},
        {"806 rows: row 777 is past it", 806, 777, 0},
        {"4096 rows: row 4066", 4096, 4066, 4066},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        TestPicture picture(64, row.height);
        picture.fill(5, row.pixelRow, 1, 1, Blue);
        MatrixOffsets offsets{};
        CalculateOffsets(picture.view(), Blue, 1, 0, 0, 0, offsets);
        EXPECT_EQ(offsets[0], row.expected);
    }
}

}  // namespace
}  // namespace zorp
