#include "model/PictureBackground.h"
#include "tests/designer/TestPicture.h"

#include <gtest/gtest.h>

namespace zorp {
namespace {

using test::TestPicture;

TEST(PictureBackground, TheMostFrequentColourOfTheWholePicture)
{
    struct Case {
        const char* name;
        std::vector<std::pair<PcColor, int>> rows;  // colour, number of rows of a 10 x 10 picture, from the top
        PcColor expected;
    };
    const std::vector<Case> cases = {
        {"one colour", {{0x102030, 10}}, 0x102030},
        {"most rows win", {{0x0000FF, 3}, {0x00FF00, 4}, {0xFF0000, 3}}, 0x00FF00},
        {"a tie goes to the colour met first", {{0x0000FF, 5}, {0x00FF00, 5}}, 0x0000FF},
        {"black ground", {{Black, 6}, {White, 4}}, Black},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestPicture picture(10, 10);
        int row = 0;
        for (const auto& [colour, rows] : c.rows) {
            picture.fill(0, row, 10, rows, colour);
            row += rows;
        }
        EXPECT_EQ(MostFrequentColour(picture.view()), c.expected);
        EXPECT_EQ(PictureBackground(picture.view(), {}), c.expected);
        EXPECT_EQ(PictureBackground(picture.view(), {true, 0x445566}), 0x445566u) << "the user's choice counts";
    }
}

TEST(PictureBackground, RunsAndScatteredPixelsCountAlike)
{
    // Every other pixel red: 40 red against 30 blue and 10 green between them; red wins though it has no run.
    TestPicture picture(10, 8);
    PixelView view = picture.pixelView();
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 10; ++x)
            view.setPc(x, y, (x + y) % 2 == 0 ? 0x0000FF : y < 6 ? 0xFF0000 : 0x00FF00);
    EXPECT_EQ(MostFrequentColour(picture.view()), 0x0000FFu);
    // A view with a stride wider than its rows reads only its own pixels.
    EXPECT_EQ(MostFrequentColour(BitmapView{picture.pixels.data(), 1, 8, 10}), 0x0000FFu);
    EXPECT_EQ(MostFrequentColour(BitmapView{}), White) << "an empty picture";
}

}  // namespace
}  // namespace zorp
