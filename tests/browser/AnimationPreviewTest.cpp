#include "browser/AnimationPreview.h"

#include "export/StoredObject.h"
#include "model/BrowserViews.h"
#include "model/Store.h"

#include <gtest/gtest.h>
#include <random>
#include <string>
#include <vector>

namespace zorp {
namespace {

using testing::spriteBytes;

struct Picture {
    static constexpr PcColor Untouched = 0x123456;
    Picture(int w, int h) : width(w), height(h), bits(static_cast<size_t>(w * h))
    {
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                view().setPc(x, y, Untouched);
    }
    PixelView view() { return PixelView{bits.data(), width, height, width}; }
    PcColor pc(int x, int y) const { return PixelView{const_cast<uint32_t*>(bits.data()), width, height, width}.pc(x, y); }
    int width;
    int height;
    std::vector<uint32_t> bits;
};

// Three stored objects, each with its sprites on two layers in slots of its own:
// object 0 HiRes at (0,0) and (24,0); object 1 Multi at (10,5) over a HiRes one at (0,0); object 2 one HiRes
// sprite far out at (200,150). The current object is 0.
SpriteModel threeObjects()
{
    SpriteData stripes{};
    for (size_t i = 0; i < 63; i += 2)
        stripes[i] = 0xF0;
    SpriteData multi{};
    for (size_t i = 0; i < 63; ++i)
        multi[i] = static_cast<uint8_t>(0x1B + i);
    SpriteModel model = testing::modelWith({{.slot = 0, .x = 0, .y = 0, .c64Color1 = 2, .data = stripes, .layer = 0},
                                            {.slot = 1, .x = 24, .y = 0, .c64Color1 = 7, .data = spriteBytes(0x81, 0), .layer = 1}});
    auto add = [&model](int object, const std::vector<testing::StoredSprite>& sprites) {
        model.state.objectCount = object + 1;
        model.objects[static_cast<size_t>(object)].name = "New Object " + std::to_string(object + 1);
        testing::storeSprites(model, object, sprites);
    };
    add(1, {{.slot = 5, .x = 10, .y = 5, .c64Color1 = 5, .c64Color2 = 6, .c64Color3 = 14, .mode = 1, .data = multi, .layer = 0},
            {.slot = 6, .x = 0, .y = 0, .c64Color1 = 1, .data = spriteBytes(0xFF, 0), .layer = 3}});
    add(2, {{.slot = 9, .x = 200, .y = 150, .c64Color1 = 3, .data = spriteBytes(0x3C, 0), .layer = 0}});
    CheckFreeSprites(model);
    return model;
}

// The object as the Browser's "Show" draws it: made current, its drawing order rebuilt, on the background.
Picture shownByBrowser(SpriteModel model, int object, int background)
{
    model.state.currentObject = object;
    RebuildLayerOrder(model);
    Picture picture(BrowserViewSize, BrowserViewSize);
    ShowObjectView(picture.view(), model, background);
    return picture;
}

TEST(AnimationPreview, StepAt1xIsWhatTheBrowserShows)
{
    const SpriteModel model = threeObjects();
    for (int object = 0; object < 3; ++object) {
        SCOPED_TRACE("object " + std::to_string(object));
        const Picture browser = shownByBrowser(model, object, 6);
        Picture preview(BrowserViewSize, BrowserViewSize);
        AnimationPreview animation;
        const PreviewRect drawn = animation.Show(preview.view(), model, {object, -1}, 6, 1);
        EXPECT_EQ(drawn, (PreviewRect{0, 0, BrowserViewSize, BrowserViewSize}));
        EXPECT_EQ(preview.bits, browser.bits);
    }
}

TEST(AnimationPreview, At2xEveryObjectPixelIsATwoByTwoBlock)
{
    const SpriteModel model = threeObjects();
    const Picture browser = shownByBrowser(model, 1, 0);
    Picture preview(451, 300);
    AnimationPreview animation;
    animation.Show(preview.view(), model, {1, -1}, 0, 2);
    for (int y = 0; y < preview.height; ++y)
        for (int x = 0; x < preview.width; ++x)
            ASSERT_EQ(preview.view().pc(x, y), browser.pc(x / 2, y / 2)) << x << ", " << y;
}

TEST(AnimationPreview, OnionSkinShowsThePreviousStepFaintUnderTheStep)
{
    const SpriteModel model = threeObjects();
    const PcColor background = model.palette[0];
    Picture preview(BrowserViewSize, BrowserViewSize);
    AnimationPreview animation;
    animation.Show(preview.view(), model, {1, 0}, 0, 1);
    EXPECT_EQ(OnionColour(0xFFFFFF, 0x000000), 0x3F3F3Fu);
    EXPECT_EQ(OnionColour(0x0000FF, 0x00FF00), 0x00BF3Fu);
    // (24, 0): a set bit of object 0's second sprite (colour 7), outside object 1's sprites -> faint colour 7.
    EXPECT_EQ(preview.view().pc(24, 0), OnionColour(model.palette[7], background));
    // (25, 0) is clear in object 0 and lies outside object 1's sprites -> background.
    EXPECT_EQ(preview.view().pc(25, 0), background);
    // (0, 0): object 1's white HiRes sprite covers object 0's -> full white.
    EXPECT_EQ(preview.view().pc(0, 0), model.palette[1]);
}

TEST(AnimationPreview, DrawsNothingForTheSameStepAndOnlyTheChangedAreaForANewOne)
{
    const SpriteModel model = threeObjects();
    Picture preview(BrowserViewSize, BrowserViewSize);
    AnimationPreview animation;
    animation.Show(preview.view(), model, {0, -1}, 0, 2);
    preview.view().setPc(449, 449, Picture::Untouched);
    EXPECT_TRUE(animation.Show(preview.view(), model, {0, -1}, 0, 2).empty());
    // Object 0 covers 48 x 21, object 1 34 x 26: at 2x the union is 96 x 52.
    EXPECT_EQ(animation.Show(preview.view(), model, {1, -1}, 0, 2), (PreviewRect{0, 0, 96, 52}));
    EXPECT_EQ(preview.view().pc(449, 449), Picture::Untouched);
    // A new background redraws all.
    EXPECT_EQ(animation.Show(preview.view(), model, {1, -1}, 3, 2), (PreviewRect{0, 0, 450, 450}));
}

// The partial redraws against a full redraw of each frame, over a random walk through steps, onion skins,
// scales and backgrounds; every pixel that changed lies inside the rectangle Show returned.
TEST(AnimationPreview, PartialRedrawsMatchAFullRedraw)
{
    const SpriteModel model = threeObjects();
    std::mt19937 random(7);
    Picture incremental(300, 260);
    AnimationPreview animation;
    int background = 0, scale = 1;
    for (int round = 0; round < 300; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        if (random() % 20 == 0)
            background = static_cast<int>(random() % 16);
        if (random() % 25 == 0)
            scale = 3 - scale;
        const PreviewFrame frame{static_cast<int>(random() % 4) - 1, static_cast<int>(random() % 4) - 1};
        const std::vector<uint32_t> before = incremental.bits;
        const PreviewRect drawn = animation.Show(incremental.view(), model, frame, background, scale);
        Picture full(300, 260);
        AnimationPreview fresh;
        fresh.Show(full.view(), model, frame, background, scale);
        ASSERT_EQ(incremental.bits, full.bits);
        for (int y = 0; y < full.height; ++y)
            for (int x = 0; x < full.width; ++x)
                if (before[static_cast<size_t>(y * full.width + x)] != full.bits[static_cast<size_t>(y * full.width + x)]) {
                    ASSERT_TRUE(x >= drawn.left && x < drawn.right && y >= drawn.top && y < drawn.bottom) << x << ", " << y;
                }
    }
}

TEST(AnimationPreview, FrameAtAppliesTheOnionSetting)
{
    AnimationSequence sequence;
    sequence.steps = {{2, 5}, {0, 5}, {2, 5}};
    EXPECT_EQ(FrameAt(sequence, {1, 0}), (PreviewFrame{0, -1}));
    sequence.onionSkin = true;
    EXPECT_EQ(FrameAt(sequence, {1, 0}), (PreviewFrame{0, 2}));
    EXPECT_EQ(FrameAt(sequence, {0, 2}), (PreviewFrame{2, -1}));  // the same object under itself shows nothing more
    EXPECT_EQ(FrameAt(sequence, {-1, -1}), PreviewFrame{});
    EXPECT_EQ(FrameAt(sequence, {3, 2}), PreviewFrame{});
}

TEST(AnimationPreview, StoredExtentCoversTheSlotsOrNothing)
{
    const SpriteModel model = threeObjects();
    EXPECT_EQ(StoredExtent(model, 0), (PreviewRect{0, 0, 48, 21}));
    EXPECT_EQ(StoredExtent(model, 2), (PreviewRect{200, 150, 224, 171}));
    EXPECT_TRUE(StoredExtent(model, 3).empty());
    EXPECT_TRUE(StoredExtent(model, -1).empty());
    EXPECT_TRUE(StoredExtent(model, ObjectTableSize).empty());
}

}  // namespace
}  // namespace zorp
