/*
 * Checks the canvas view arithmetic on plain numbers and pixel buffers, without a window. Tables
 * of hand-worked rows cover the mapping between view and picture, the zoom steps, the scroll range
 * and the drag limits. Random cases cover zooming about a point and the two drawing routines:
 * ScaleVisible is compared with a slow pixel-by-pixel reading, and ScrollVisible is then compared
 * with ScaleVisible. The random generators have fixed seeds, so a failing case comes back on the
 * next run.
 */
#include "designer/CanvasView.h"

#include <gtest/gtest.h>
#include <random>
#include <string>
#include <vector>

namespace zorp {
namespace {

TEST(CanvasView, MapsViewPixelsToPicturePixelsAtEveryZoomAndScroll)
{
    struct Row {
        const char* name;
        CanvasView view;
        int viewX, viewY;
        PicturePoint expected;
    };
    // The expected point is (view + scroll) / zoom rounded down. At 3x scrolled by (1, 2), view
    // pixel (1, 0) gives 2 / 3 = 0 on both axes, while (2, 1) gives 3 / 3 = 1. Rounding down
    // matters left of and above the picture: -5 at 4x must give -2, where plain integer division
    // would give -1.
    const std::vector<Row> rows = {
        {"1x at the origin is the identity", {1, 0, 0}, 123, 45, {123, 45}},
        {"1x scrolled", {1, 100, 356}, 10, 20, {110, 376}},
        {"4x: four screen pixels a picture pixel", {4, 0, 0}, 7, 8, {1, 2}},
        {"3x scrolled into a picture pixel", {3, 1, 2}, 1, 0, {0, 0}},
        {"3x scrolled, the next pixel", {3, 1, 2}, 2, 1, {1, 1}},
        {"8x far down a big picture", {8, 32000, 32576}, 5, 7, {4000, 4072}},
        {"left of and above the view is below 0", {4, 0, 0}, -1, -5, {-1, -2}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(row.view.toPicture(row.viewX, row.viewY), row.expected);
        // the picture pixel's screen area holds the view pixel
        const ViewRect area = row.view.toView(row.expected.x, row.expected.y, 1, 1);
        // The area includes its left and top edge but not its right and bottom one. For picture
        // pixel (1, 1) at 3x scrolled by (1, 2) it starts at 3 - 1 = 2 across and 3 - 2 = 1 down,
        // and is 3 wide and high.
        EXPECT_LE(area.x, row.viewX);
        EXPECT_GT(area.x + area.width, row.viewX);
        EXPECT_LE(area.y, row.viewY);
        EXPECT_GT(area.y + area.height, row.viewY);
    }
}

TEST(CanvasView, ZoomStepsGoUpAndDownAndStopAtTheEnds)
{
    EXPECT_EQ(ZoomIn(1), 2);
    EXPECT_EQ(ZoomIn(4), 6);
    EXPECT_EQ(ZoomIn(6), 8);
    EXPECT_EQ(ZoomIn(8), 8);
    // 5 is not a step itself; from between two steps, zooming goes to the nearest step in the
    // direction asked for.
    EXPECT_EQ(ZoomIn(5), 6);
    EXPECT_EQ(ZoomOut(8), 6);
    EXPECT_EQ(ZoomOut(6), 4);
    EXPECT_EQ(ZoomOut(1), 1);
    EXPECT_EQ(ZoomOut(5), 4);
    EXPECT_TRUE(IsZoomStep(6));
    EXPECT_FALSE(IsZoomStep(5));
}

TEST(CanvasView, TheViewScrollsOverThePictureAndAtLeastTheCanvas)
{
    EXPECT_EQ(ExtentFor(450, 450), (CanvasExtent{450, 450}));
    // Each axis is raised to 450 on its own, so a picture may be widened to the canvas while its
    // height stays as it is.
    EXPECT_EQ(ExtentFor(100, 60), (CanvasExtent{450, 450}));
    EXPECT_EQ(ExtentFor(320, 806), (CanvasExtent{450, 806}));
    EXPECT_EQ(ExtentFor(4096, 4096), (CanvasExtent{4096, 4096}));
    EXPECT_EQ(ScrollLimit(450, 1, 450), 0);  // the canvas at 1x: no scroll bar
    EXPECT_EQ(ScrollLimit(450, 1, 1000), 0);
    // The limit is the zoomed extent less the view's size, here 3224 - 434 = 2790, and 0 when the
    // view is the larger.
    EXPECT_EQ(ScrollLimit(806, 4, 434), 806 * 4 - 434);
    // The limit here is 450 * 2 - 400 = 500, so -5 rises to 0 and 5000 drops to 500.
    EXPECT_EQ(Clamped(CanvasView{2, -5, 5000}, ExtentFor(450, 450), 400, 400), (CanvasView{2, 0, 500}));
}

TEST(CanvasView, ZoomAboutKeepsThePicturePixelUnderThePointer)
{
    // Over a big picture, far from the edges, every zoom change keeps the pixel; near an edge the scroll range
    // wins and the view stays in range.
    const CanvasExtent extent = ExtentFor(4096, 4096);
    const int width = 1280, height = 1024;
    std::mt19937 random(5);
    for (int i = 0; i < 2000; ++i) {
        const int from = ZoomSteps[random() % ZoomSteps.size()], to = ZoomSteps[random() % ZoomSteps.size()];
        // The random scroll often lies beyond the range, at 1x only 0..2816 across, so it is
        // clamped first to start from a view that is in range.
        const CanvasView view = Clamped(CanvasView{from, static_cast<int>(random() % 33000), static_cast<int>(random() % 33000)},
                                        extent, width, height);
        const int px = static_cast<int>(random() % width), py = static_cast<int>(random() % height);
        const PicturePoint under = view.toPicture(px, py);
        const CanvasView zoomed = ZoomAbout(view, to, px, py, extent, width, height);
        SCOPED_TRACE(std::to_string(from) + "x to " + std::to_string(to) + "x at " + std::to_string(under.x) + ", " +
                     std::to_string(under.y));
        // Clamping again must change nothing, which shows that the scroll is already in range.
        EXPECT_EQ(zoomed, Clamped(zoomed, extent, width, height));
        EXPECT_EQ(zoomed.zoom, to);
        // The smallest scroll that puts the pixel under the pointer. Any of the next to - 1 values
        // does too: pixel 100 at 4x under px 50 allows 350..353.
        const int reachX = under.x * to - px, reachY = under.y * to - py;  // a scroll that can keep the pixel
        // The whole run of such scrolls must fit the range on both axes. Where only part of it
        // fits, the pixel is not checked, as the clamping may decide the result.
        const bool keepable = reachX >= 0 && reachY >= 0 && reachX + to - 1 <= ScrollLimit(extent.width, to, width) &&
                              reachY + to - 1 <= ScrollLimit(extent.height, to, height);
        if (keepable) {
            EXPECT_EQ(zoomed.toPicture(px, py), under);
        }
    }
    // 1x to 8x at the view's top-left corner of an unscrolled view: the corner stays
    EXPECT_EQ(ZoomAbout(CanvasView{}, 8, 0, 0, extent, width, height), (CanvasView{8, 0, 0}));
    // back to 1x on the canvas: everything fits, nothing to scroll
    EXPECT_EQ(ZoomAbout(CanvasView{8, 1200, 900}, 1, 200, 200, ExtentFor(450, 450), 450, 450), (CanvasView{1, 0, 0}));
}

TEST(CanvasView, DragLimitsAreTheCanvasOnASmallPictureAndThePositionBoxesOnABigOne)
{
    struct Row {
        const char* name;
        int width, height;
        int maxX, maxY;
    };
    // A frame is 24 x 21 picture pixels, so the last pixel is reached at 806 - 21 = 785 down or
    // 4096 - 24 = 4072 across. At 451 wide that would be only 427, yet the limit is 430, so the
    // width alone does not decide it.
    const std::vector<Row> rows = {
        {"450 x 450: the canvas, x 0..425, y 0..428", 450, 450, 425, 428},
        {"no bigger than the canvas", 100, 60, 425, 428},
        {"a tall sheet: the canvas across, its last pixel down", 320, 806, 425, 785},
        {"just wider than the canvas: as far as the boxes", 451, 451, 430, 430},
        {"the largest picture: to its last pixel", 4096, 4096, 4072, 4075},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(MaxDragX(row.width), row.maxX);
        EXPECT_EQ(MaxDragY(row.height), row.maxY);
        // The limits are inclusive. Each side is then overstepped by one with the other coordinate
        // at 0, so a failure points to a single side.
        EXPECT_TRUE(DragInside(row.maxX, row.maxY, row.width, row.height));
        EXPECT_TRUE(DragInside(0, 0, row.width, row.height));
        EXPECT_FALSE(DragInside(row.maxX + 1, 0, row.width, row.height));
        EXPECT_FALSE(DragInside(0, row.maxY + 1, row.width, row.height));
        EXPECT_FALSE(DragInside(-1, 0, row.width, row.height));
        EXPECT_FALSE(DragInside(0, -1, row.width, row.height));
    }
}

// The plain reading of the view: every view pixel shows the picture pixel it maps to.
uint32_t expectedPixel(const std::vector<uint32_t>& picture, int width, int height, const CanvasView& view, bool grid,
                       int x, int y, uint32_t untouched)
{
    const PicturePoint at = view.toPicture(x, y);
    // View pixels beside the picture must keep what the target held before.
    if (at.x < 0 || at.y < 0 || at.x >= width || at.y >= height)
        return untouched;
    const uint32_t value = picture[static_cast<size_t>(at.y * width + at.x)] | 0xFF000000u;
    // Lines run along the first column and row of each picture pixel: at 4x scrolled by 6, view
    // column 2 is one, as 8 % 4 is 0. The sums cannot be negative here, because points left of or
    // above the picture have already returned.
    const bool line = grid && view.zoom >= GridFromZoom && ((x + view.scrollX) % view.zoom == 0 || (y + view.scrollY) % view.zoom == 0);
    // Each channel is halved and raised by 0x40, so 0 becomes 0x40 and 0xFF becomes 0xBF. The mask
    // drops the bits shifted in from the neighbouring channel, and the highest sum, 0xBF, cannot
    // carry into the next one.
    return line ? 0xFF000000u | (((value >> 1) & 0x7F7F7Fu) + 0x404040u) : value;
}

TEST(ScaleVisible, MatchesAPlainMappingOfEveryViewPixel)
{
    const int width = 37, height = 29;
    std::mt19937 random(9);
    std::vector<uint32_t> picture(static_cast<size_t>(width * height));
    // The top byte stays clear, so the comparison also shows that drawing makes the pixels opaque.
    for (uint32_t& pixel : picture)
        pixel = static_cast<uint32_t>(random()) & 0xFFFFFFu;
    const BitmapView source{picture.data(), width, height, width};
    // Drawn pixels have 0xFF as their top byte, so this value can never be mistaken for one.
    constexpr uint32_t untouched = 0x12345678u;
    for (int i = 0; i < 300; ++i) {
        const int viewWidth = 1 + static_cast<int>(random() % 90), viewHeight = 1 + static_cast<int>(random() % 90);
        // Scrolls run from -20 to 179, so some views start before the picture and others lie
        // wholly past it.
        const CanvasView view{ZoomSteps[random() % ZoomSteps.size()], static_cast<int>(random() % 200) - 20,
                              static_cast<int>(random() % 200) - 20};
        const bool grid = random() % 2 == 0;
        std::vector<uint32_t> target(static_cast<size_t>(viewWidth * viewHeight), untouched);
        const ViewRect part = ScaleVisible(source, view, PixelView{target.data(), viewWidth, viewHeight, viewWidth}, grid);
        SCOPED_TRACE(std::to_string(view.zoom) + "x at " + std::to_string(view.scrollX) + ", " + std::to_string(view.scrollY) +
                     (grid ? " with grid" : ""));
        int wrong = 0;
        for (int y = 0; y < viewHeight; ++y)
            for (int x = 0; x < viewWidth; ++x) {
                const uint32_t expected = expectedPixel(picture, width, height, view, grid, x, y, untouched);
                wrong += target[static_cast<size_t>(y * viewWidth + x)] != expected;
                const bool inPart = x >= part.x && x < part.x + part.width && y >= part.y && y < part.y + part.height;
                // The returned rectangle must cover exactly the drawn pixels, neither more nor
                // fewer.
                wrong += inPart != (expected != untouched);
            }
        EXPECT_EQ(wrong, 0);
    }
}

TEST(ScrollVisible, GivesWhatScaleVisibleMakesForTheNewView)
{
    const int width = 41, height = 33;
    std::mt19937 random(10);
    std::vector<uint32_t> picture(static_cast<size_t>(width * height));
    for (uint32_t& pixel : picture)
        pixel = static_cast<uint32_t>(random()) & 0xFFFFFFu;
    const BitmapView source{picture.data(), width, height, width};
    for (int i = 0; i < 400; ++i) {
        const int viewWidth = 1 + static_cast<int>(random() % 80), viewHeight = 1 + static_cast<int>(random() % 80);
        const int zoom = ZoomSteps[random() % ZoomSteps.size()];
        const CanvasView from{zoom, static_cast<int>(random() % 150) - 10, static_cast<int>(random() % 150) - 10};
        // mostly small steps, some larger than the view, now and then another zoom
        const int reach = i % 5 == 0 ? 200 : 12;
        // Each offset lies in -reach..reach: with a reach of 12, random() % 25 - 12 gives -12..12.
        // The other zoom is drawn at random too, so it may turn out the same.
        const CanvasView to{i % 7 == 0 ? ZoomSteps[random() % ZoomSteps.size()] : zoom,
                            from.scrollX + static_cast<int>(random() % (2 * reach + 1)) - reach,
                            from.scrollY + static_cast<int>(random() % (2 * reach + 1)) - reach};
        const bool grid = random() % 2 == 0;
        std::vector<uint32_t> scrolled(static_cast<size_t>(viewWidth * viewHeight), 0), fresh = scrolled;
        const PixelView target{scrolled.data(), viewWidth, viewHeight, viewWidth};
        // The target must hold the old view, drawn with the same grid setting, before
        // ScrollVisible is told to go from it to the new one.
        ScaleVisible(source, from, target, grid);
        const ViewRect part = ScrollVisible(source, from, to, target, grid);
        const ViewRect freshPart = ScaleVisible(source, to, PixelView{fresh.data(), viewWidth, viewHeight, viewWidth}, grid);
        SCOPED_TRACE(std::to_string(from.zoom) + "x at " + std::to_string(from.scrollX) + ", " + std::to_string(from.scrollY) +
                     " to " + std::to_string(to.zoom) + "x at " + std::to_string(to.scrollX) + ", " + std::to_string(to.scrollY));
        // Stops the test on a mismatch, since the loops below use this one rectangle for both
        // buffers.
        ASSERT_EQ(part, freshPart);
        int wrong = 0;
        // Only the drawn part is compared. Outside it the scrolled buffer may still hold pixels of
        // the old view, while the fresh one holds zeros.
        for (int y = part.y; y < part.y + part.height; ++y)
            for (int x = part.x; x < part.x + part.width; ++x)
                wrong += scrolled[static_cast<size_t>(y * viewWidth + x)] != fresh[static_cast<size_t>(y * viewWidth + x)];
        EXPECT_EQ(wrong, 0);
    }
}

}  // namespace
}  // namespace zorp
