#include "model/BrowserViews.h"

#include "export/StoredObject.h"
#include "model/SpriteDrawing.h"

#include <gtest/gtest.h>
#include <functional>
#include <vector>

namespace zorp {
namespace {

using testing::modelWith;

// A picture of its own for the routines to draw into, pre-filled with a colour no routine uses.
struct Picture {
    static constexpr PcColor Untouched = 0x123456;
    explicit Picture(int w = BrowserViewSize, int h = BrowserViewSize) : width(w), height(h), bits(static_cast<size_t>(w * h))
    {
        fillAll();
    }
    PixelView view() { return PixelView{bits.data(), width, height, width}; }
    void fillAll()
    {
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                view().setPc(x, y, Untouched);
    }
    int width;
    int height;
    std::vector<uint32_t> bits;
};

struct Pixel {
    int x, y;
    PcColor colour;
};

// Slot 0 HiRes colour 2 on "Layer 1": first row 10000001, and the last pixel of row 1.
// Slot 1 Multi colours 5 / 6 / 7 on "Layer 2": first byte %10 %11 %01 %00.
SpriteModel hiResAndMulti()
{
    SpriteData hiRes{};
    hiRes[0] = 0x81;
    hiRes[5] = 0x01;
    SpriteData multi{};
    multi[0] = 0xB4;
    return modelWith({{.slot = 0, .x = 0, .y = 0, .c64Color1 = 2, .data = hiRes, .layer = 0},
                      {.slot = 1, .x = 0, .y = 0, .c64Color1 = 5, .c64Color2 = 6, .c64Color3 = 7, .mode = 1, .data = multi, .layer = 1}});
}

TEST(BrowserViews, ViewsDrawTheHiResAndTheMultiSlot)
{
    const SpriteModel model = hiResAndMulti();
    const C64PaletteTable& c64 = model.palette;
    struct Row {
        const char* name;
        std::function<void(PixelView)> draw;
        std::vector<Pixel> expected;
    };
    const std::vector<Row> rows = {
        {"object: background 1, Layer 2 first, Layer 1 drawn over it",
         [&](PixelView v) { ShowObjectView(v, model, 1); },
         {{0, 0, c64[2]}, {1, 0, c64[5]}, {2, 0, c64[6]}, {3, 0, c64[6]}, {4, 0, c64[7]}, {5, 0, c64[7]},
          {6, 0, c64[1]}, {7, 0, c64[2]}, {23, 1, c64[2]}, {22, 1, c64[1]}, {449, 449, c64[1]}}},
        {"object on background 0", [&](PixelView v) { ShowObjectView(v, model, 0); }, {{8, 0, c64[0]}, {0, 0, c64[2]}}},
        {"bank: each slot in its blue cell",
         [&](PixelView v) { ShowBankView(v, model, false); },
         {{3, 4, c64[2]}, {4, 4, White}, {10, 4, c64[2]}, {26, 5, c64[2]},
          {31, 4, c64[5]}, {32, 4, c64[5]}, {33, 4, c64[6]}, {35, 4, c64[7]}, {37, 4, White},
          {2, 3, BankFrameColour}, {27, 3, BankFrameColour}, {2, 25, BankFrameColour}, {27, 25, BankFrameColour},
          {28, 3, White}, {2, 26, White}, {30, 3, BankFrameColour}, {422, 423, BankFrameColour}, {447, 445, BankFrameColour},
          {448, 446, White}}},
        {"bank in black: only the sprite colour turns black",
         [&](PixelView v) { ShowBankView(v, model, true); },
         {{3, 4, Black}, {10, 4, Black}, {31, 4, Black}, {33, 4, c64[6]}, {35, 4, c64[7]}}},
        {"map: the object's sprites in list order, black, green cells",
         [&](PixelView v) { (void)ShowMapView(v, model); },
         {{3, 4, Black}, {10, 4, Black}, {31, 4, Black}, {33, 4, c64[6]}, {35, 4, c64[7]},
          {2, 3, MapFrameColour}, {55, 25, MapFrameColour}, {58, 3, White}}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Picture picture;
        row.draw(picture.view());
        for (const Pixel& p : row.expected)
            EXPECT_EQ(picture.view().pc(p.x, p.y), p.colour) << "at (" << p.x << ", " << p.y << ")";
    }
}

TEST(BrowserViews, BankDrawsOwnBytesWhileObjectAndMapFollowDataIndex)
{
    SpriteModel model = hiResAndMulti();
    model.slot(1).dataIndex = 0;  // the Multi slot now shows the HiRes slot's bytes as multicolour pairs
    model.slot(7).data[0] = 0x80;  // belongs to no object
    model.slot(7).c64Color1 = 3;

    Picture bank;
    ShowBankView(bank.view(), model, false);
    EXPECT_EQ(bank.view().pc(33, 4), model.palette[6]) << "slot 1 drawn with its own bytes";
    EXPECT_EQ(bank.view().pc(SheetCellX(7), SheetCellY(7)), model.palette[3]) << "slots of no object are drawn too";

    Picture map;
    const std::vector<MapLabel> labels = ShowMapView(map.view(), model);
    // 0x81 as pairs: %10 at pixels 0-1 (black), %01 at pixels 6-7 (colour 3)
    EXPECT_EQ(map.view().pc(31, 4), Black);
    EXPECT_EQ(map.view().pc(33, 4), White);
    EXPECT_EQ(map.view().pc(37, 4), model.palette[7]);
    ASSERT_EQ(labels.size(), 2u);
    EXPECT_EQ(labels[1].x, 32);
    EXPECT_EQ(labels[1].y, 5);
    EXPECT_EQ(labels[1].text, "0") << "the label is the dataIndex";
}

TEST(BrowserViews, MapWrapsAfterSixteenCellsAndEmptyViewsAreBlank)
{
    std::vector<testing::StoredSprite> sprites;
    for (int s = 0; s < 17; ++s)
        sprites.push_back({.slot = s, .data = testing::spriteBytes(0xFF, 0x01), .layer = 0});
    Picture map;
    EXPECT_EQ(ShowMapView(map.view(), modelWith(sprites)).size(), 17u);
    EXPECT_EQ(map.view().pc(28 * 15 + 3, 4), Black) << "16th cell ends the first row";
    EXPECT_EQ(map.view().pc(3, 32), Black) << "17th cell starts the second row";
    EXPECT_EQ(map.view().pc(31, 32), White);

    SpriteModel nothing;
    ResetSpriteModel(nothing);
    Picture object, emptyMap;
    ShowObjectView(object.view(), nothing, 1);
    ShowMapView(emptyMap.view(), nothing);
    for (const Pixel& p : {Pixel{0, 0, 0}, Pixel{225, 225, 0}, Pixel{449, 449, 0}}) {
        EXPECT_EQ(object.view().pc(p.x, p.y), White);
        EXPECT_EQ(emptyMap.view().pc(p.x, p.y), White);
    }
}

TEST(BrowserViews, ObjectViewIsLargeEnoughForTheWholeObject)
{
    const auto rectangle = [](int left, int top, int right, int bottom) {
        SpriteObject object;
        object.left = left;
        object.top = top;
        object.right = right;
        object.bottom = bottom;
        return object;
    };
    SpriteModel nothing;
    ResetSpriteModel(nothing);
    const struct {
        const char* name;
        SpriteObject object;
        ViewSize size;
    } rows[] = {
        {"nothing stored", nothing.current(), {450, 450}},
        {"two sprites side by side", rectangle(10, 20, 58, 41), {450, 450}},
        {"exactly 450 x 450", rectangle(100, 100, 550, 550), {450, 450}},
        {"the top and the bottom of a 320 x 806 sheet", rectangle(0, 0, 320, 791), {450, 791}},
        {"a wide strip far out", rectangle(3000, 3000, 3451, 3021), {451, 450}},
        {"corner to corner of the largest picture", rectangle(0, 0, 4096, 4096), {4096, 4096}},
        {"beyond the largest picture", rectangle(-100, -100, 5000, 5000), {4096 + 24, 4096 + 21}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(ObjectViewSize(row.object), row.size);
    }
}

TEST(BrowserViews, ObjectViewShowsASpriteFarDownTheSheet)
{
    // Stored from a 320 x 806 sheet: one sprite at the top, one at (40, 770), the corner at the sheet's origin.
    SpriteModel model = hiResAndMulti();
    model.slot(1).x = 40;
    model.slot(1).y = 770;
    model.current().right = 64;
    model.current().bottom = 791;
    const ViewSize size = ObjectViewSize(model.current());
    Picture picture(size.width, size.height);
    ShowObjectView(picture.view(), model, 0);
    EXPECT_EQ(picture.view().pc(0, 0), model.palette[2]);
    EXPECT_EQ(picture.view().pc(40, 770), model.palette[5]);
    EXPECT_EQ(picture.view().pc(42, 770), model.palette[6]);
    EXPECT_EQ(picture.view().pc(40, 790), model.palette[0]) << "the sprite's last row, background";
    EXPECT_EQ(picture.view().pc(449, 790), model.palette[0]) << "the background fills the whole picture";
}

TEST(BrowserViews, SpriteDrawingLeavesTransparentPixelsAlone)
{
    const SpriteModel model = hiResAndMulti();
    Picture picture(30, 30);
    EdShowSprite(picture.view(), model, 0, 0, 5, 6, false);
    EXPECT_EQ(picture.view().pc(5, 6), model.palette[2]);
    EXPECT_EQ(picture.view().pc(6, 6), Picture::Untouched);
    EXPECT_EQ(picture.view().pc(28, 7), model.palette[2]);
    EdShowSprite(picture.view(), model, 1, 1, 20, 20, false);  // partly outside: clipped, nothing written beyond
    EXPECT_EQ(picture.view().pc(20, 20), model.palette[5]);
    EXPECT_EQ(picture.view().pc(26, 20), Picture::Untouched);
}

TEST(BrowserViews, CursorPositionIsTheViewPixelInsideTheObjectRectangle)
{
    // Stored with its corner at (5,5), 48 x 42: "Show" draws it at the view's origin.
    SpriteObject object;
    object.left = 5;
    object.top = 5;
    object.right = 53;
    object.bottom = 47;
    const struct {
        int x, y;
        const char* text;
    } cases[] = {
        {0, 0, "0 , 0"},       {4, 4, "4 , 4"},     {5, 5, "5 , 5"},   {47, 41, "47 , 41"},
        {48, 0, "Cursor out of objects rectangle"}, {0, 42, "Cursor out of objects rectangle"},
        {-1, 3, "Cursor out of objects rectangle"}, {3, -1, "Cursor out of objects rectangle"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
        EXPECT_EQ(CursorPositionText(object, c.x, c.y), c.text);
    }
    EXPECT_EQ(CursorPositionText(SpriteObject{}, 0, 0), "Cursor out of objects rectangle") << "nothing stored";
}

TEST(BrowserViews, MagnifierEnlargesThreeTimesInsideABlackFrame)
{
    Picture source(40, 40);
    source.view().setPc(6, 7, 0x0000FF);
    Picture zoom(MagnifierWidth, MagnifierHeight);

    DrawMagnifier(zoom.view(), source.view().view(), 5, 5, false);
    EXPECT_EQ(zoom.view().pc(0, 0), Black);
    EXPECT_EQ(zoom.view().pc(73, 64), Black);
    EXPECT_EQ(zoom.view().pc(4, 7), White) << "switched off: blank";

    DrawMagnifier(zoom.view(), source.view().view(), 5, 5, true);
    for (int dy = 0; dy < 3; ++dy)
        for (int dx = 0; dx < 3; ++dx)
            EXPECT_EQ(zoom.view().pc(4 + dx, 7 + dy), 0x0000FFu);
    EXPECT_EQ(zoom.view().pc(7, 7), Picture::Untouched);
    EXPECT_EQ(zoom.view().pc(73, 64), Black);

    DrawMagnifier(zoom.view(), source.view().view(), 30, 30, true);
    EXPECT_EQ(zoom.view().pc(70, 61), White) << "beyond the view reads white";
}

}  // namespace
}  // namespace zorp
