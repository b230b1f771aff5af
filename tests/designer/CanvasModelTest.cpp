#include "designer/CanvasModel.h"
#include "model/Frames.h"

#include <gtest/gtest.h>
#include <functional>
#include <tuple>
#include <memory>
#include <vector>

namespace zorp {
namespace {

constexpr PcColor UnmatchedTestColour = 0xFF00FF;

std::unique_ptr<SpriteModel> freshModel()
{
    auto model = std::make_unique<SpriteModel>();
    ResetSpriteModel(*model);
    return model;
}

// A picture of `width` x `height` pixels in one PC colour, with single pixels set on request.
struct Picture {
    int width;
    int height;
    std::vector<uint32_t> pixels;
    Picture(int w, int h, PcColor fill) : width(w), height(h), pixels(static_cast<size_t>(w * h), argbFromPc(fill)) {}
    void set(int x, int y, PcColor pc) { pixels[static_cast<size_t>(y * width + x)] = argbFromPc(pc); }
    BitmapView view() const { return BitmapView{pixels.data(), width, height, width}; }
};

// An image for the drawing routines, read back as PC colours.
struct Image {
    int width;
    int height;
    std::vector<uint32_t> pixels;
    Image(int w, int h) : width(w), height(h), pixels(static_cast<size_t>(w * h), 0) {}
    PixelView view() { return PixelView{pixels.data(), width, height, width}; }
    PcColor at(int x, int y) const { return pcFromArgb(pixels[static_cast<size_t>(y * width + x)]); }
};

TEST(InArea, PicksTheFrontMostVisibleFrame)
{
    auto model = freshModel();
    model->frame(1).x = 10;  // frame 1 now overlaps frame 0 at x 10..23
    EXPECT_EQ(InArea(*model, 15, 5), 0);
    ChangeOrder(*model, 1);
    EXPECT_EQ(InArea(*model, 15, 5), 1);
    EXPECT_EQ(InArea(*model, 5, 5), 0);
    model->frame(1).layer = 3;  // hidden: never hit, the frame below is
    EXPECT_EQ(InArea(*model, 15, 5), 0);
    model->frame(0).layer = 3;
    EXPECT_EQ(InArea(*model, 15, 5), -1);
}

TEST(InArea, AreaIsInclusiveOfTheFramesLastColumnAndRow)
{
    auto model = freshModel();
    model->current().frameCount = 1;
    model->frame(0) = DesignSprite{};
    model->frame(0).x = 100;
    model->frame(0).y = 200;
    EXPECT_EQ(InArea(*model, 100, 200), 0);
    EXPECT_EQ(InArea(*model, 123, 220), 0);
    EXPECT_EQ(InArea(*model, 124, 210), -1);
    EXPECT_EQ(InArea(*model, 110, 221), -1);
    EXPECT_EQ(InArea(*model, 99, 210), -1);
}

TEST(Collision, CornersInsideAnotherFrameOverlapTouchingDoesNot)
{
    struct Row {
        const char* name;
        int cx, cy;
        bool expected;
    };
    // frame 0 at (100, 100); the candidate is frame 1
    const std::vector<Row> rows = {
        {"right beside (x + 24)", 124, 100, false},
        {"one pixel into it from the right", 123, 100, true},
        {"just above (y - 21)", 100, 79, false},
        {"one pixel into it from above", 100, 80, true},
        {"right below (y + 21)", 110, 121, false},
        {"diagonal corner touch", 76, 79, false},
        {"bottom-right corner inside", 77, 80, true},
        {"exactly on top", 100, 100, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        auto model = freshModel();
        model->current().frameCount = 2;
        model->frame(0).x = 100;
        model->frame(0).y = 100;
        model->frame(1).x = 300;
        model->frame(1).y = 300;
        EXPECT_EQ(Collision(*model, 1, row.cx, row.cy), row.expected);
    }
}

TEST(Collision, CountsHiddenFramesButNotTheFrameItself)
{
    auto model = freshModel();
    model->frame(1).layer = 5;
    EXPECT_TRUE(Collision(*model, 0, 30, 0));   // into hidden frame 1
    EXPECT_FALSE(Collision(*model, 0, 0, 0));   // its own place
    model->current().frameCount = 1;
    EXPECT_FALSE(Collision(*model, 0, 30, 0));  // frames past the count are not frames
}

TEST(DragStepAccepted, KeepsTheFrameOnTheCanvasAndRefusesOverlapOnRequest)
{
    struct Row {
        const char* name;
        int cx, cy;
        bool refuseOverlap;
        bool expected;
    };
    // frame 1 stands at (200, 0); frame 0 is dragged
    const std::vector<Row> rows = {
        {"right edge x 425", 425, 300, false, true},
        {"beyond right edge x 426", 426, 300, false, false},
        {"bottom edge y 428", 300, 428, false, true},
        {"beyond bottom edge y 429", 300, 429, false, false},
        {"left of the canvas", -1, 300, false, false},
        {"above the canvas", 300, -1, false, false},
        {"over frame 1, overlap allowed", 190, 0, false, true},
        {"over frame 1, overlap refused", 190, 0, true, false},
        {"touching frame 1, overlap refused", 176, 0, true, true},
        {"outside the canvas even where overlap is allowed", 430, 0, false, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        auto model = freshModel();
        model->current().frameCount = 2;
        model->frame(0).x = 300;
        model->frame(1).x = 200;
        model->frame(1).y = 0;
        model->state.selectedFrame = 0;
        EXPECT_EQ(DragStepAccepted(*model, row.cx, row.cy, row.refuseOverlap), row.expected);
    }
}

TEST(Eyedropper, ArmingForAFrameColourNeedsNormalModeAndASelectionButAlwaysTakesTheTarget)
{
    struct Row {
        const char* name;
        CanvasMode mode;
        int selected;
        bool entered;
        CanvasMode after;
    };
    const std::vector<Row> rows = {
        {"normal with a frame", CanvasMode::Normal, 2, true, CanvasMode::PickColor},
        {"normal without a frame", CanvasMode::Normal, -1, false, CanvasMode::Normal},
        {"already picking", CanvasMode::PickColor, 2, false, CanvasMode::PickColor},
        {"selecting", CanvasMode::SelectArmed, 2, false, CanvasMode::SelectArmed},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CanvasInteraction state;
        state.canvasMode = row.mode;
        EXPECT_EQ(ArmForFrameColour(state, row.selected, 3), row.entered);
        EXPECT_EQ(state.canvasMode, row.after);
        EXPECT_EQ(state.pickTarget, 3);
    }
}

TEST(Eyedropper, ArmingForASharedColourOutsideNormalChangesNothing)
{
    CanvasInteraction state;
    EXPECT_TRUE(ArmForSharedColour(state, 5));
    EXPECT_EQ(state.canvasMode, CanvasMode::PickColor);
    EXPECT_EQ(state.pickTarget, 5);
    state.pickTarget = 2;
    EXPECT_FALSE(ArmForSharedColour(state, 4));
    EXPECT_EQ(state.pickTarget, 2);
}

TEST(CanvasMode, EachTransitionStartsOnlyFromItsOwnMode)
{
    using M = CanvasMode;
    const struct {
        const char* name;
        M from;
        std::function<bool(CanvasInteraction&)> transition;
        bool taken;
        M to;
    } rows[] = {
        {"eyedropper from Normal, a frame selected", M::Normal, [](CanvasInteraction& s) { return ArmEyedropper(s, 2); }, true, M::PickColor},
        {"eyedropper from Normal, no frame", M::Normal, [](CanvasInteraction& s) { return ArmEyedropper(s, -1); }, true, M::PickColor},
        {"eyedropper during a cover", M::CoverArmed, [](CanvasInteraction& s) { return ArmEyedropper(s, 2); }, false, M::CoverArmed},
        {"cover from Normal", M::Normal, [](CanvasInteraction& s) { return ArmCover(s); }, true, M::CoverArmed},
        {"cover while picking", M::PickColor, [](CanvasInteraction& s) { return ArmCover(s); }, false, M::PickColor},
        {"band from a cover", M::CoverArmed, [](CanvasInteraction& s) { return StartRubberBand(s, 5, 6); }, true, M::CoverDragging},
        {"band from a selection", M::SelectArmed, [](CanvasInteraction& s) { return StartRubberBand(s, 5, 6); }, true, M::SelectDragging},
        {"no band in Normal", M::Normal, [](CanvasInteraction& s) { return StartRubberBand(s, 5, 6); }, false, M::Normal},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        CanvasInteraction state;
        state.canvasMode = row.from;
        EXPECT_EQ(row.transition(state), row.taken);
        EXPECT_EQ(state.canvasMode, row.to);
    }
}

TEST(CanvasMode, ARubberBandEndsWithItsCornersOrdered)
{
    for (CanvasMode armed : {CanvasMode::CoverArmed, CanvasMode::SelectArmed}) {
        CanvasInteraction state;
        state.canvasMode = armed;
        StartRubberBand(state, 90, 80);
        state.selectionRect.x2 = 10;  // dragged up and to the left
        state.selectionRect.y2 = 20;
        const SelectionRect band = EndRubberBand(state);
        EXPECT_EQ(std::tie(band.x1, band.y1, band.x2, band.y2), std::make_tuple(10, 20, 90, 80));
        // a cover is over; a selection waits for the next rectangle
        EXPECT_EQ(state.canvasMode, armed == CanvasMode::CoverArmed ? CanvasMode::Normal : CanvasMode::SelectArmed);
    }
    CanvasInteraction picking;
    picking.canvasMode = CanvasMode::PickColor;
    LeaveColourPick(picking);
    EXPECT_EQ(picking.canvasMode, CanvasMode::Normal);
}

TEST(ApplyPick, SetsTheTargetRuleOrNamesTheSharedSwatch)
{
    auto model = freshModel();
    model->state.selectedFrame = 4;
    EXPECT_EQ(ApplyPick(*model, 2, 0x123456), PickEffect::FrameColour);
    EXPECT_EQ(model->frame(4).pcColor2, 0x123456u);
    EXPECT_EQ(ApplyPick(*model, 5, 0x654321), PickEffect::SharedD026);
    EXPECT_EQ(model->frame(4).pcColor3, 0u);
    model->state.selectedFrame = -1;
    EXPECT_EQ(ApplyPick(*model, 1, 0x111111), PickEffect::None);
    EXPECT_EQ(ApplyPick(*model, 4, 0x111111), PickEffect::SharedD025);
}

TEST(ColLastUsedAdd, SwapsAKnownColourWithTheFrontAndPushesANewOne)
{
    constexpr PcColor A = 1, B = 2, C = 3, D = 4, E = 5, g = MidGrey;
    struct Row {
        const char* name;
        ColourRow before;
        PcColor added;
        ColourRow after;
    };
    const std::vector<Row> rows = {
        {"known colour swaps with the front entry", {A, B, C, D, g, g, g, g}, C, {C, B, A, D, g, g, g, g}},
        {"new colour pushes the row, the last drops", {A, B, C, D, g, g, g, g}, E, {E, A, B, C, D, g, g, g}},
        {"front colour stays where it is", {A, B, C, D, g, g, g, g}, A, {A, B, C, D, g, g, g, g}},
        {"a full row drops its last entry", {A, B, C, D, E, 6, 7, 8}, 9, {9, A, B, C, D, E, 6, 7}},
        {"grey swaps with the front like any colour", {A, B, C, D, g, g, g, g}, g, {g, B, C, D, A, g, g, g}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ColourRow colours = row.before;
        ColLastUsedAdd(colours, row.added);
        EXPECT_EQ(colours, row.after);
    }
}

TEST(ScanBitmapColors, TakesTheFirstDistinctColoursRowByRowFromTheTop)
{
    Picture picture(450, 450, 0x111111);
    picture.set(449, 0, 0x222222);  // end of the first row
    picture.set(0, 1, 0x808080);    // grey is collected like any colour
    picture.set(5, 1, 0x222222);
    picture.set(3, 2, 0x333333);
    const ColourRow colours = ScanBitmapColors(picture.view());
    EXPECT_EQ(colours, (ColourRow{0x111111, 0x222222, 0x808080, 0x333333, MidGrey, MidGrey, MidGrey, MidGrey}));
}

TEST(ScanBitmapColors, ReadsTheWholeCanvasAreaAndStopsAtEight)
{
    Picture small(4, 1, 0x000001);  // beyond the picture reads 0xFFFFFFFF
    EXPECT_EQ(ScanBitmapColors(small.view()), (ColourRow{0x000001, OutsidePicture, MidGrey, MidGrey, MidGrey, MidGrey, MidGrey, MidGrey}));

    Picture many(450, 450, 0);
    for (int x = 0; x < 20; ++x)
        many.set(x, 3, static_cast<PcColor>(100 + x));
    EXPECT_EQ(ScanBitmapColors(many.view()), (ColourRow{0, 100, 101, 102, 103, 104, 105, 106}));
}

TEST(DrawPalette, CellsOfTwelvePixelsWithSharedBlackOutlines)
{
    Image strip(PaletteWidth, PaletteHeight);
    ColourRow lastUsed, bitmapColours;
    for (size_t i = 0; i < 8; ++i) {
        lastUsed[i] = static_cast<PcColor>(0x100 + i);
        bitmapColours[i] = static_cast<PcColor>(0x200 + i);
    }
    constexpr PcColor face = 0xC0C0C0;
    DrawPalette(strip.view(), lastUsed, bitmapColours, face);
    EXPECT_EQ(strip.at(5, 5), 0x100u);
    EXPECT_EQ(strip.at(12 * 7 + 6, 6), 0x107u);
    EXPECT_EQ(strip.at(12 * 3 + 6, 30), 0x203u);
    for (int x : {0, 12, 84, 96})
        EXPECT_EQ(strip.at(x, 5), Black) << "column " << x;
    EXPECT_EQ(strip.at(50, 0), Black);
    EXPECT_EQ(strip.at(50, 11), Black);
    EXPECT_EQ(strip.at(50, 24), Black);
    EXPECT_EQ(strip.at(50, 35), Black);
    EXPECT_EQ(strip.at(50, 12), face);
    EXPECT_EQ(strip.at(50, 23), face);
    EXPECT_EQ(strip.at(97, 5), face);
    EXPECT_EQ(strip.at(97, 30), face);
}

TEST(ShowSprites, OutlinesVisibleFramesInTheirSelectionColours)
{
    auto model = freshModel();
    model->state.selectedFrame = 4;
    model->multiSelected[8] = 1;
    model->frame(2).layer = 1;  // hidden
    DigitGlyphs digits;
    for (DigitGlyph& glyph : digits)
        glyph = DigitGlyph{2, 2, {1, 0, 0, 1}};
    Image overlay(CanvasSize, CanvasSize);
    ShowSprites(overlay.view(), *model, digits);

    EXPECT_EQ(overlay.at(10, 0), OutlineYellow);   // frame 0, top edge
    EXPECT_EQ(overlay.at(24, 10), OutlineYellow);  // frame 0's right line, one pixel outside
    EXPECT_EQ(overlay.at(34, 21), OutlineRed);     // frame 4 (24, 21) drawn after frame 1 over the shared line
    EXPECT_EQ(overlay.at(24, 30), OutlineRed);     // over frame 3's right line, drawn before it
    EXPECT_EQ(overlay.at(48, 30), OutlineYellow);  // frame 5's left line, drawn after frame 4's right one
    EXPECT_EQ(overlay.at(60, 42), OutlineGreen);   // frame 8, multi-selected
    EXPECT_EQ(overlay.at(60, 0), White);           // frame 2 hidden; frame 1's right line is at 48
    EXPECT_EQ(overlay.at(100, 100), White);
    // the number at (x + 3, y + 3): frame 4 is one glyph
    EXPECT_EQ(overlay.at(27, 24), NumberRed);
    EXPECT_EQ(overlay.at(28, 24), White);
    EXPECT_EQ(overlay.at(28, 25), NumberRed);
}

TEST(ShowSprites, NumbersOfSeveralDigitsAndFramesAtTheEdgeStayInsideTheImage)
{
    auto model = freshModel();
    model->current().frameCount = 13;
    model->frame(12).x = 440;
    model->frame(12).y = 440;
    DigitGlyphs digits;
    for (DigitGlyph& glyph : digits)
        glyph = DigitGlyph{2, 1, {1, 1}};
    digits[2] = DigitGlyph{2, 1, {0, 1}};
    Image overlay(CanvasSize, CanvasSize);
    ShowSprites(overlay.view(), *model, digits);
    EXPECT_EQ(overlay.at(443, 443), NumberRed);  // "1"
    EXPECT_EQ(overlay.at(444, 443), NumberRed);
    EXPECT_EQ(overlay.at(445, 443), White);      // "2" leaves its first column clear
    EXPECT_EQ(overlay.at(446, 443), NumberRed);
    EXPECT_EQ(overlay.at(449, 440), OutlineYellow);
}

TEST(DragStepAccepted, ReachesTheLastPixelOfALargePicture)
{
    auto model = freshModel();
    model->state.selectedFrame = 0;
    model->current().frameCount = 1;
    EXPECT_TRUE(DragStepAccepted(*model, 4072, 4075, true, 4096, 4096));
    EXPECT_FALSE(DragStepAccepted(*model, 4073, 4075, false, 4096, 4096));
    EXPECT_FALSE(DragStepAccepted(*model, 4072, 4076, false, 4096, 4096));
    EXPECT_TRUE(DragStepAccepted(*model, 425, 785, false, 320, 806));  // a tall sheet: the canvas across
    EXPECT_FALSE(DragStepAccepted(*model, 426, 785, false, 320, 806));
}

TEST(ShowSprites, ZoomedOutlinesAreOneScreenPixelWideAndFramesOutsideTheViewAreLeftOut)
{
    auto model = freshModel();
    model->current().frameCount = 2;
    model->frame(0).x = 10;
    model->frame(0).y = 20;
    model->frame(1).x = 3000;  // far outside the view
    model->frame(1).y = 3000;
    model->state.selectedFrame = 0;
    DigitGlyphs digits;
    for (DigitGlyph& glyph : digits)
        glyph = DigitGlyph{1, 1, {1}};
    const CanvasView view{4, 20, 60};  // frame 0 from screen (20, 20) to (116, 104)
    Image overlay(200, 150);
    ShowSprites(overlay.view(), *model, digits, view);
    EXPECT_EQ(overlay.at(50, 20), OutlineRed);   // top line
    EXPECT_EQ(overlay.at(50, 21), White);        // one pixel wide
    EXPECT_EQ(overlay.at(20, 60), OutlineRed);   // left line
    EXPECT_EQ(overlay.at(21, 60), White);
    EXPECT_EQ(overlay.at(116, 60), OutlineRed);  // right line, on the first screen pixel past the frame
    EXPECT_EQ(overlay.at(115, 60), White);
    EXPECT_EQ(overlay.at(50, 104), OutlineRed);  // bottom line
    EXPECT_EQ(overlay.at(50, 105), White);
    EXPECT_EQ(overlay.at(23, 23), NumberRed);    // the number 3 screen pixels in, unscaled
    EXPECT_EQ(overlay.at(24, 23), White);

    MarkPixel(overlay.view(), view, 12, 22, UnmatchedTestColour);
    for (int y = 28; y < 32; ++y)
        for (int x = 28; x < 32; ++x)
            EXPECT_EQ(overlay.at(x, y), UnmatchedTestColour);
    EXPECT_EQ(overlay.at(32, 30), White);
}

struct ZoomCase {
    std::unique_ptr<SpriteModel> model = freshModel();
    Picture picture{450, 450, 0x000000};
    Image preview{ZoomWidth, ZoomHeight};
    DesignSprite& frame() { return model->frame(0); }
    void draw() { DrawZoom(preview.view(), *model, picture.view()); }
    // The colour of sprite pixel (c, r) in the preview, checked to fill its whole 3 x 3 square.
    PcColor square(int c, int r) const
    {
        const PcColor first = preview.at(1 + 3 * c, 1 + 3 * r);
        for (int dy = 0; dy < 3; ++dy)
            for (int dx = 0; dx < 3; ++dx)
                EXPECT_EQ(preview.at(1 + 3 * c + dx, 1 + 3 * r + dy), first) << "square " << c << "," << r;
        return first;
    }
};

TEST(DrawZoom, IsABlackBorderedWhiteBoxWhenOffOrNothingSelected)
{
    for (int enabled : {0, 1}) {
        SCOPED_TRACE(enabled ? "nothing selected" : "zoom off");
        ZoomCase zoom;
        zoom.model->state.zoomEnabled = enabled;
        zoom.model->state.selectedFrame = enabled ? -1 : 0;
        zoom.frame().pcColor1 = 0x000000;  // would match every pixel
        zoom.draw();
        EXPECT_EQ(zoom.preview.at(0, 0), Black);
        EXPECT_EQ(zoom.preview.at(73, 64), Black);
        EXPECT_EQ(zoom.preview.at(73, 10), Black);
        EXPECT_EQ(zoom.preview.at(1, 1), White);
        EXPECT_EQ(zoom.preview.at(72, 63), White);
    }
}

TEST(DrawZoom, HiResShowsMatchingPixelsInTheirOwnPcColour)
{
    ZoomCase zoom;
    zoom.model->state.selectedFrame = 0;
    zoom.frame().x = 100;
    zoom.frame().y = 50;
    zoom.frame().pcColor1 = 0x00AA00;
    zoom.frame().c64Color1 = 2;
    zoom.picture.set(100, 50, 0x00AA00);
    zoom.picture.set(123, 70, 0x00AA00);
    zoom.picture.set(101, 50, 0x0000AA);
    zoom.draw();
    EXPECT_EQ(zoom.square(0, 0), 0x00AA00u);
    EXPECT_EQ(zoom.square(23, 20), 0x00AA00u);
    EXPECT_EQ(zoom.square(1, 0), White);
    EXPECT_EQ(zoom.square(5, 5), White);
    EXPECT_EQ(zoom.preview.at(0, 0), Black);

    zoom.model->state.zoomAllColors = 1;  // "All colors": every bitmap pixel as it is
    zoom.draw();
    EXPECT_EQ(zoom.square(1, 0), 0x0000AAu);
    EXPECT_EQ(zoom.square(5, 5), 0x000000u);
}

TEST(DrawZoom, MultiShowsPairsInTheC64ColourOfTheFirstMatchingRule)
{
    ZoomCase zoom;
    zoom.model->state.selectedFrame = 0;
    zoom.frame().mode = 1;
    zoom.frame().pcColor1 = 0x000011;
    zoom.frame().pcColor2 = 0x000022;
    zoom.frame().pcColor3 = 0x000000;  // the whole picture
    zoom.frame().c64Color1 = 2;
    zoom.frame().c64Color2 = 5;
    zoom.frame().c64Color3 = 6;
    zoom.picture.set(1, 0, 0x000011);  // pair 0 of row 0: colour 3 and colour 1, rule 1 wins
    zoom.picture.set(2, 1, 0x000022);  // pair 1 of row 1: colour 2
    zoom.draw();
    const PcColor c1 = zoom.model->palette[2], c2 = zoom.model->palette[5], c3 = zoom.model->palette[6];
    EXPECT_EQ(zoom.square(0, 0), c1);
    EXPECT_EQ(zoom.square(1, 0), c1);  // a pair is six pixels wide
    EXPECT_EQ(zoom.square(2, 1), c2);
    EXPECT_EQ(zoom.square(3, 1), c2);
    for (int r = 2; r < 21; ++r)
        for (int c = 0; c < 24; ++c)
            ASSERT_EQ(zoom.square(c, r), c3) << c << "," << r;

    zoom.frame().pcColor3 = 0x777777;  // no rule matches the black pixels any more
    zoom.draw();
    EXPECT_EQ(zoom.square(10, 10), White);
    EXPECT_EQ(zoom.square(0, 0), c1);
}

}  // namespace
}  // namespace zorp
