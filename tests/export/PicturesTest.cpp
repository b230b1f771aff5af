// The PNG pictures: the Browser views as they are drawn, scaled, and the sprite sheet with its grid and gaps.
#include "export/Pictures.h"

#include "export/StoredObject.h"
#include "model/BrowserViews.h"

#include <gtest/gtest.h>

namespace zorp {
namespace {

using testing::modelWith;
using testing::spriteBytes;

uint32_t at(const PixelImage& image, int x, int y) { return image.argb[static_cast<size_t>(y * image.width + x)]; }

uint32_t c64(const SpriteModel& model, int colour) { return argbFromPc(model.palette[static_cast<size_t>(colour)]); }

// Sprite 0 HiRes colour 2 with only the top-left pixel set; sprite 1 Multi with the pairs %10 %11 %01 %00 in its
// first byte (colours 7, 5, 3); eight more full HiRes sprites in colour 1.
SpriteModel tenSprites()
{
    SpriteData first{};
    first[0] = 0x80;
    first[63] = 0x02;
    SpriteData multi{};
    multi[0] = 0b10110100;
    multi[63] = 0x87;
    std::vector<testing::StoredSprite> sprites{{0, 0, 0, 2, 0, 0, 0, first}, {1, 24, 0, 7, 5, 3, 1, multi}};
    for (int i = 2; i < 10; ++i)
        sprites.push_back({i, 24 * i, 0, 1, 0, 0, 0, spriteBytes(0xFF, 0x01)});
    return modelWith(sprites);
}

TEST(Pictures, SheetHasEightCellsARowWithTransparentGaps)
{
    const SpriteModel model = tenSprites();
    const PixelImage sheet = SpriteSheetPicture(model, 6, 1);
    ASSERT_EQ(sheet.width, 8 * 24 + 7);
    ASSERT_EQ(sheet.height, 2 * 21 + 1);
    EXPECT_EQ(at(sheet, 0, 0), c64(model, 2));     // sprite 0's pixel
    EXPECT_EQ(at(sheet, 1, 0), c64(model, 6));     // background in the cell
    EXPECT_EQ(at(sheet, 24, 0) >> 24, 0u);         // the gap after cell 0
    EXPECT_EQ(at(sheet, 0, 21) >> 24, 0u);         // the gap under the first row
    // Multi pixels two wide: %10 colour 1, %11 colour 2, %01 colour 3, %00 the background
    const uint32_t pairs[] = {c64(model, 7), c64(model, 5), c64(model, 3), c64(model, 6)};
    for (int q = 0; q < 4; ++q) {
        SCOPED_TRACE(q);
        EXPECT_EQ(at(sheet, 25 + 2 * q, 0), pairs[q]);
        EXPECT_EQ(at(sheet, 25 + 2 * q + 1, 0), pairs[q]);
    }
    EXPECT_EQ(at(sheet, 0, 22), c64(model, 1));    // sprite 8 starts the second row
    EXPECT_EQ(at(sheet, 25, 22), c64(model, 1));   // and sprite 9 follows it
    EXPECT_EQ(at(sheet, 50, 22), 0u);              // the rest of the row is left transparent
}

TEST(Pictures, ScalingRepeatsEveryPixel)
{
    const SpriteModel model = tenSprites();
    const PixelImage one = SpriteSheetPicture(model, 6, 1);
    for (const int scale : {2, 4}) {
        SCOPED_TRACE(scale);
        const PixelImage big = SpriteSheetPicture(model, 6, scale);
        ASSERT_EQ(big.width, one.width * scale);
        ASSERT_EQ(big.height, one.height * scale);
        for (int y = 0; y < big.height; ++y)
            for (int x = 0; x < big.width; ++x)
                ASSERT_EQ(at(big, x, y), at(one, x / scale, y / scale)) << x << "," << y;
    }
    EXPECT_THROW(SpriteSheetPicture(model, 6, 3), std::invalid_argument);
    EXPECT_EQ(SpriteSheetPicture(modelWith({}), 6, 1).width, 0);
}

TEST(Pictures, ViewPicturesAreTheViewsAsDrawn)
{
    const SpriteModel model = tenSprites();
    const struct {
        const char* name;
        ViewPictureSettings settings;
        void (*draw)(PixelView, const SpriteModel&);
    } rows[] = {
        {"object", {BrowserView::Object, 9, false, 2}, [](PixelView v, const SpriteModel& m) { ShowObjectView(v, m, 9); }},
        {"bank in black", {BrowserView::Bank, 1, true, 1}, [](PixelView v, const SpriteModel& m) { ShowBankView(v, m, true); }},
        {"map", {BrowserView::Map, 1, false, 4}, [](PixelView v, const SpriteModel& m) { ShowMapView(v, m); }},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        std::vector<uint32_t> pixels(BrowserViewSize * BrowserViewSize, 0);
        PixelView view{pixels.data(), BrowserViewSize, BrowserViewSize, BrowserViewSize};
        row.draw(view, model);
        const PixelImage expected = ScaledPicture(view.view(), row.settings.scale);
        const PixelImage picture = BrowserViewPicture(model, row.settings);
        ASSERT_EQ(picture.width, BrowserViewSize * row.settings.scale);
        EXPECT_TRUE(picture.argb == expected.argb);
        const int s = row.settings.scale;
        EXPECT_EQ(at(picture, s * 3 + s - 1, s * 4), at(picture, s * 3, s * 4 + s - 1));
    }
}

TEST(Pictures, ViewPictureOfALargeObjectHoldsTheWholeObject)
{
    // A sprite at the top and one 770 rows down, as stored from a 320 x 806 sheet.
    SpriteModel model = tenSprites();
    model.slot(1).x = 40;
    model.slot(1).y = 770;
    model.current().right = 240;
    model.current().bottom = 791;
    for (const int scale : {1, 4}) {
        SCOPED_TRACE(scale);
        const PixelImage object = BrowserViewPicture(model, {BrowserView::Object, 9, false, scale});
        EXPECT_EQ(object.width, 450 * scale);
        EXPECT_EQ(object.height, 791 * scale);
        EXPECT_EQ(at(object, 40 * scale, 770 * scale), c64(model, 7));
        EXPECT_EQ(at(object, 449 * scale, 790 * scale), c64(model, 9));
        const PixelImage bank = BrowserViewPicture(model, {BrowserView::Bank, 1, false, scale});
        EXPECT_EQ(bank.height, 450 * scale) << "the bank sheet keeps the view's size";
    }
}

}  // namespace
}  // namespace zorp
