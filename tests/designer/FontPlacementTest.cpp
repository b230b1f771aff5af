#include "designer/FontPlacement.h"
#include "TestPicture.h"

#include <gtest/gtest.h>
#include <vector>

namespace zorp {
namespace {

using test::TestPicture;

TEST(FontPlacement, CellsAre45PixelsApartSevenPerRow)
{
    const std::vector<FramePosition> expected = {{30, 30}, {75, 30}, {120, 30}, {165, 30}, {210, 30},
                                                 {255, 30}, {300, 30}, {30, 75}, {75, 75}};
    for (int i = 0; i < static_cast<int>(expected.size()); ++i)
        EXPECT_EQ(FontCell(i), expected[static_cast<size_t>(i)]) << "character " << i;
    EXPECT_EQ(FontCell(63), (FramePosition{30, 435}));
}

TEST(FontPlacement, AGlyph10By15IsCentredByItsMargins)
{
    TestPicture picture;
    const int X = 75, Y = 30;
    picture.fill(X + 2, Y + 4, 10, 15, Black);
    GlyphMargins margins;
    FindGlyphMargins(picture.view(), Black, X, Y, margins);
    EXPECT_EQ(margins, (GlyphMargins{4, 7, 2, 14}));
    EXPECT_EQ(GlyphFramePosition(X, Y, margins, true), (FramePosition{X + 2 - 7, Y + 4 - 3}));
    EXPECT_EQ(GlyphFramePosition(X, Y, margins, false), (FramePosition{X + 2, Y + 4}));
}

TEST(FontPlacement, AnEmptyCellKeepsTheMarginsOfTheCharacterBefore)
{
    TestPicture picture;
    picture.fill(30 + 3, 30 + 1, 5, 5, Black);
    GlyphMargins margins;
    FindGlyphMargins(picture.view(), Black, 30, 30, margins);
    const GlyphMargins letter = margins;
    for (int space = 1; space <= 2; ++space) {
        const FramePosition cell = FontCell(space);
        FindGlyphMargins(picture.view(), Black, cell.x, cell.y, margins);
        EXPECT_EQ(margins, letter);
        EXPECT_EQ(GlyphFramePosition(cell.x, cell.y, margins, true),
                  (FramePosition{cell.x + letter.left - letter.right / 2, cell.y + letter.top - letter.bottom / 2}));
    }
}

TEST(FontPlacement, TheSearchesReadOnlyTheSpriteWindow)
{
    // A glyph's only pixel in the 24th column: the row searches (23 columns) miss it, the column searches see it.
    TestPicture picture;
    picture.fill(30 + 23, 30 + 5, 1, 1, Black);
    GlyphMargins margins{1, 2, 3, 4};
    FindGlyphMargins(picture.view(), Black, 30, 30, margins);
    EXPECT_EQ(margins.top, 1);
    EXPECT_EQ(margins.bottom, 2);
    EXPECT_EQ(margins.left, 23);
    EXPECT_EQ(margins.right, 4) << "the right search starts one column past the left margin";
}

TEST(FontPlacement, FontsGroupFillsTheAlphabetAndSigns)
{
    EXPECT_EQ(FontAlphabet(true), "ABCDEFGHIJKLMNOPQRSTUVWXYZ,.!?+-/");
    EXPECT_EQ(FontAlphabet(false), "abcdefghijklmnopqrstuvwxyz,.!?+-/");
}

}  // namespace
}  // namespace zorp
