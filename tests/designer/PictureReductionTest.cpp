#include "designer/PictureReduction.h"
#include "model/C64Palettes.h"
#include "tests/support/ShadedPicture.h"

#include <gtest/gtest.h>

namespace zorp {
namespace {

TEST(PictureReduction, GivesANewPictureAndLeavesTheOldOne)
{
    const Picture old(60, 40, test::shadedPicture(60, 40));
    const Picture copy = old;
    ReduceOptions options;
    options.dither = Dither::FloydSteinberg;
    const Picture reduced = ReducedPicture(old, options);
    EXPECT_EQ(old, copy);
    ASSERT_EQ(reduced.width(), 60);
    ASSERT_EQ(reduced.height(), 40);
    EXPECT_FALSE(reduced == old);
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 60; ++x)
            ASSERT_GE(exactC64Colour(reduced.pixel(x, y)), 0);
    EXPECT_EQ(ReducedPicture(reduced, ReduceOptions{}), reduced) << "a reduced picture reduces to itself";
    EXPECT_TRUE(ReducedPicture(Picture{}, options).isNull());
}

}  // namespace
}  // namespace zorp
