#include "editor/EditorScene.h"

#include <gtest/gtest.h>
#include <random>

namespace zorp {
namespace {

using test::EditorScene;
using test::SpriteSetup;

TEST(ZoomModel, WholeCellsAcrossAndDownPerZoom)
{
    struct Row { int zoom, across, down; };
    const std::vector<Row> rows = {{8, 55, 54}, {20, 22, 21}, {4, 110, 108}};
    EditorScene scene({});
    for (const Row& row : rows) {
        SCOPED_TRACE(row.zoom);
        scene.settings.zoom = row.zoom;
        EXPECT_EQ(scene.zoom().cellsAcross(), row.across);
        EXPECT_EQ(scene.zoom().cellsDown(), row.down);
    }
}

TEST(ZoomModel, ZoomedSpritesAreThoseWhoseBoxMeetsTheWindowBoundsIncluded)
{
    // Window at zoom 8 from (30, 40): columns 30..85, rows 40..94 with both bounds counted.
    struct Row { const char* name; int x, y; bool listed; };
    const std::vector<Row> rows = {
        {"ends exactly at the left edge", 7, 50, true},
        {"ends one left of the left edge", 6, 50, false},
        {"starts exactly at the right bound", 85, 50, true},
        {"starts past the right bound", 86, 50, false},
        {"ends exactly at the top edge", 40, 20, true},
        {"ends one above the top edge", 40, 19, false},
        {"starts exactly at the bottom bound", 40, 94, true},
        {"starts past the bottom bound", 40, 95, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // A second sprite at (0, 0) keeps the object's corner at the origin.
        EditorScene scene({{row.x, row.y}, {0, 0}});
        scene.settings.scrollX = 30;
        scene.settings.scrollY = 40;
        scene.zoom().RebuildZoomedSprites();
        bool listed = false;
        for (int n = 0; n < scene.state.zoomedCount; ++n)
            listed = listed || scene.state.zoomedSprites[static_cast<size_t>(n)] == 0;
        EXPECT_EQ(listed, row.listed);
    }
}

TEST(ZoomModel, ZoomedSpritesRunBackToFrontAndKeepHiddenOnes)
{
    EditorScene scene({{0, 0}, {5, 5}, {10, 10}});
    scene.model.spriteEditState[1] = SpriteEditState::Hidden;
    scene.zoom().RebuildZoomedSprites();
    ASSERT_EQ(scene.state.zoomedCount, 3);
    // Same layer: the last stored is at the back.
    EXPECT_EQ(scene.state.zoomedSprites[0], 2);
    EXPECT_EQ(scene.state.zoomedSprites[1], 1);
    EXPECT_EQ(scene.state.zoomedSprites[2], 0);

    scene.zoom().ed_CheckOverMain(12, 11);
    ASSERT_EQ(scene.state.hitList.count, 3);
    const int expected[3][3] = {{2, 2, 1}, {1, 7, 6}, {0, 12, 11}};
    for (int i = 0; i < 3; ++i) {
        const HitEntry& hit = scene.state.hitList.hits[static_cast<size_t>(i)];
        EXPECT_EQ(hit.slot, expected[i][0]);
        EXPECT_EQ(hit.px, expected[i][1]);
        EXPECT_EQ(hit.py, expected[i][2]);
    }
}

TEST(ZoomModel, PenPaintsOnlySpritesItFits)
{
    struct Row { const char* name; SpriteSetup sprite; int penColor, penMode; int stored; };
    const std::vector<Row> rows = {
        {"HiRes pen 5 on a HiRes sprite of colour 5", {0, 0, 0, 5}, 5, 0, 1},
        {"HiRes pen 5 on a HiRes sprite of colour 6", {0, 0, 0, 6}, 5, 0, 0},
        {"HiRes pen 5 on a Multi sprite of colour 5", {0, 0, 1, 5}, 5, 0, 0},
        {"Multicolor pen 5 on a HiRes sprite of colour 5", {0, 0, 0, 5}, 5, 1, 0},
        {"Multicolor pen on colour 1 picks %10", {0, 0, 1, 5, 6, 7}, 5, 1, 2},
        {"Multicolor pen on colour 2 picks %11", {0, 0, 1, 5, 6, 7}, 6, 1, 3},
        {"Multicolor pen on colour 3 picks %01", {0, 0, 1, 5, 6, 7}, 7, 1, 1},
        {"colour 1 = colour 3 = pen: the later test wins, %01", {0, 0, 1, 5, 6, 5}, 5, 1, 1},
        {"colour 1 = colour 2 = pen: %11", {0, 0, 1, 5, 5, 7}, 5, 1, 3},
        {"no pen colour paints nothing", {0, 0, 0, 5}, NoPenColor, 0, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EditorScene scene({row.sprite});
        scene.pen(row.penColor, row.penMode);
        scene.redraw();
        const DrawOutcome outcome = scene.drawAt(3, 2);
        EXPECT_EQ(outcome.painted, row.stored != 0);
        EXPECT_EQ(scene.pixel(0, 3, 2), row.stored);
        int others = 0;
        for (int b = 0; b < 63; ++b)
            others += scene.model.bank.spriteOf(0)[static_cast<size_t>(b)] != 0;
        EXPECT_EQ(others, row.stored != 0 ? 1 : 0) << "one byte changed at most";
    }
}

TEST(ZoomModel, BackSpriteGetsThePixelAndEditableFrontOnesLoseIt)
{
    // Slot 1 is at the back, slot 0 in front; both HiRes of the pen colour and set at the painted pixel.
    EditorScene scene({{0, 0, 0, 5}, {2, 0, 0, 5}});
    ASSERT_LT(scene.model.layerRank[1], scene.model.layerRank[0]);
    scene.setPixel(0, 10, 4, 1);
    scene.pen(5, 0);
    scene.redraw();
    scene.drawAt(10, 4);
    EXPECT_EQ(scene.pixel(1, 8, 4), 1) << "the back sprite gets the bit";
    EXPECT_EQ(scene.pixel(0, 10, 4), 0) << "the front sprite loses its bit";
    EXPECT_EQ(scene.at(10 * 8, 4 * 8), scene.c64(5));
}

TEST(ZoomModel, LockedAndHiddenSpritesInFrontAreLeftAlone)
{
    for (SpriteEditState front : {SpriteEditState::Locked, SpriteEditState::Hidden}) {
        SCOPED_TRACE(static_cast<int>(front));
        EditorScene scene({{0, 0, 0, 7}, {0, 0, 0, 5}});
        scene.model.spriteEditState[0] = front;
        scene.setPixel(0, 4, 4, 1);
        scene.pen(7, 0);  // fits only the front sprite, which is not Editable
        scene.redraw();
        EXPECT_FALSE(scene.drawAt(4, 4).painted);
        scene.pen(5, 0);
        scene.drawAt(5, 4);
        scene.drawAt(4, 4);
        EXPECT_EQ(scene.pixel(1, 4, 4), 1);
        EXPECT_EQ(scene.pixel(0, 4, 4), 1) << "the front sprite keeps its pixel";
        // A Locked sprite hides the new pixel; a Hidden one shows nothing.
        const PcColor shown = front == SpriteEditState::Locked ? scene.c64(7) : scene.c64(5);
        EXPECT_EQ(scene.at(4 * 8, 4 * 8), shown);
    }
}

TEST(ZoomModel, InvertFlipsOncePerVisitOfAPixel)
{
    EditorScene scene({{0, 0, 0, 5}});
    scene.pen(5, 0);
    scene.settings.drawMode = DrawMode::Invert;
    scene.redraw();
    ZoomModel zoom = scene.zoom();
    zoom.StrokeDown(16, 16, true, scene.view());  // cell (2, 2)
    EXPECT_EQ(scene.pixel(0, 2, 2), 1);
    for (int x = 17; x < 24; ++x)
        zoom.StrokeMove(x, 18, scene.view());     // about within the same cell
    EXPECT_EQ(scene.pixel(0, 2, 2), 1);
    zoom.StrokeMove(26, 18, scene.view());        // next pixel
    EXPECT_EQ(scene.pixel(0, 3, 2), 1);
    zoom.StrokeMove(20, 18, scene.view());        // and back
    EXPECT_EQ(scene.pixel(0, 2, 2), 0);
    EXPECT_TRUE(zoom.StrokeUp(true));
    EXPECT_EQ(scene.state.lastSetPixel, CellPoint{});
    EXPECT_EQ(scene.state.lastDrawPoint, CellPoint{});
}

TEST(ZoomModel, StrokeStartsOnlyWithTheLeftButton)
{
    EditorScene scene({{0, 0, 0, 5}});
    scene.pen(5, 0);
    scene.redraw();
    ZoomModel zoom = scene.zoom();
    EXPECT_FALSE(zoom.StrokeDown(4, 4, false, scene.view()).started);
    EXPECT_EQ(scene.pixel(0, 0, 0), 1) << "a right click paints one point";
    zoom.StrokeMove(12, 4, scene.view());
    EXPECT_EQ(scene.pixel(0, 1, 0), 0) << "no stroke runs";
    EXPECT_FALSE(zoom.StrokeUp(false));
    EXPECT_TRUE(zoom.StrokeDown(20, 4, true, scene.view()).started);
    EXPECT_FALSE(zoom.StrokeUp(false)) << "only the left button ends it";
    EXPECT_EQ(scene.state.drawingStroke, 1);
}

TEST(ZoomModel, ClearModeAndTheClearOfSpritesInFront)
{
    EditorScene scene({{0, 0, 1, 5, 6, 7}, {0, 0, 0, 5}});
    scene.setPixel(0, 6, 1, 3);
    scene.setPixel(1, 6, 1, 1);
    scene.settings.drawMode = DrawMode::Clear;
    scene.pen(6, 1);
    scene.redraw();
    scene.drawAt(7, 1);  // the right half of the double-wide pixel 6-7
    EXPECT_EQ(scene.pixel(0, 6, 1), 0);
    EXPECT_EQ(scene.pixel(1, 6, 1), 1) << "the HiRes sprite behind does not fit the Multicolor pen";
    EXPECT_EQ(scene.model.bank.spriteOf(0)[3], 0);
}

TEST(ZoomModel, PaintingSharedDataChangesEverySpriteThatUsesIt)
{
    // After "Optimize" the empty sprites 1 and 2 use the data record of sprite 0.
    EditorScene scene({{0, 0, 0, 5}, {25, 0, 0, 5}, {50, 0, 0, 5}});
    scene.model.slot(1).dataIndex = 0;
    scene.model.slot(2).dataIndex = 0;
    scene.pen(5, 0);
    scene.redraw();
    scene.drawAt(25 + 4, 3);  // pixel (4, 3) of sprite 1
    for (int s = 0; s < 3; ++s) {
        SCOPED_TRACE(s);
        EXPECT_EQ(scene.pixel(s, 4, 3), 1);
    }
    EXPECT_EQ(scene.model.slot(1).data[9], 0) << "sprite 1's own record is untouched";
    scene.redraw();
    EXPECT_EQ(scene.at((50 + 4) * 8, 3 * 8), scene.c64(5)) << "sprite 2 shows the pixel";
}

TEST(ZoomModel, CellRepaintColoursAndGaps)
{
    // Sprite 0: HiRes colour 5 with pixel (0, 0) set; sprite 1 (behind, from column 30): Multi with pair %11 at 30..31.
    struct Row { const char* name; int gridSprites, gridBackground; bool showSpriteBackground; int cx; int x, y; int colour; };
    // colour: C64 index, -1 the view's fill ("Background" colour 1) left in a gap
    const std::vector<Row> rows = {
        {"HiRes pixel", 1, 0, false, 0, 0, 0, 5},
        {"HiRes pixel keeps the gap on the right", 1, 0, false, 0, 7, 3, -1},
        {"HiRes pixel keeps the gap at the bottom", 1, 0, false, 0, 3, 7, -1},
        {"no sprite grid: no gap", 0, 0, false, 0, 7, 7, 5},
        {"left half of a double-wide pixel joins the right", 1, 0, false, 30, 30 * 8 + 7, 3, 6},
        {"right half keeps the gap", 1, 0, false, 31, 31 * 8 + 7, 3, -1},
        {"left half keeps the bottom gap", 1, 0, false, 30, 30 * 8 + 3, 7, -1},
        {"transparent pixel shows the background", 1, 0, false, 1, 8, 0, 1},
        {"background grid leaves a gap", 1, 1, true, 1, 15, 0, -1},
        {"transparent pixel with sprite background", 1, 1, true, 1, 8, 0, 15},
        {"cell outside every sprite takes the sprite background too", 1, 0, true, 27, 27 * 8, 0, 15},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EditorScene scene({{0, 0, 0, 5}, {30, 0, 1, 5, 6, 7}});
        scene.setPixel(0, 0, 0, 1);
        scene.setPixel(1, 0, 0, 3);
        scene.state.gridSprites = static_cast<uint8_t>(row.gridSprites);
        scene.state.gridBackground = static_cast<uint8_t>(row.gridBackground);
        scene.settings.showSpriteBackground = row.showSpriteBackground;
        scene.settings.fullRepaint = false;
        scene.redraw();
        PixelView view = scene.view();
        FillRect(view, 0, 0, view.width, view.height, scene.c64(1));
        scene.zoom().oe_RepaintPixel(row.cx, 0, view);
        EXPECT_EQ(scene.at(row.x, row.y), scene.c64(row.colour < 0 ? 1 : row.colour));
        if (row.colour < 0) {
            EXPECT_NE(scene.at(row.cx * 8, 0), scene.c64(1)) << "the cell itself was painted";
        }
    }
}

TEST(ZoomModel, ShowBackgroundTakesThePicturePixelOfTheObjectPixel)
{
    EditorScene scene({{0, 0, 0, 5}});
    scene.picture[static_cast<size_t>(4 * 64 + 3 + 2)] = argbFromPc(0x00FF00);  // picture pixel (5, 4)
    scene.settings.showBackground = true;
    scene.settings.scrollX = 2;
    for (bool full : {true, false}) {
        SCOPED_TRACE(full);
        scene.settings.fullRepaint = full;
        scene.redraw();
        EXPECT_EQ(scene.at(3 * 8, 4 * 8), PcColor(0x00FF00));
        EXPECT_EQ(scene.at(4 * 8, 4 * 8), PcColor(0xFFFFFF));
    }
}

TEST(ZoomModel, SpriteBackgroundOfOverlappingSpritesInBothDrawings)
{
    // Slot 1 behind with pixel (3, 3) set; slot 0 in front at the same place, transparent there.
    EditorScene scene({{0, 0, 0, 5}, {0, 0, 0, 6}});
    scene.setPixel(1, 3, 3, 1);
    scene.settings.showSpriteBackground = true;
    scene.settings.fullRepaint = true;
    scene.redraw();
    EXPECT_EQ(scene.at(3 * 8, 3 * 8), scene.c64(15)) << "whole sprite: the front's transparent pixel covers";
    EXPECT_EQ(scene.at(3 * 8 + 7, 3 * 8 + 7), scene.c64(15)) << "transparent cells have no gap";
    EXPECT_EQ(scene.at(30 * 8, 3 * 8), scene.c64(1)) << "outside the sprites: the view's background";
    scene.settings.fullRepaint = false;
    scene.redraw();
    EXPECT_EQ(scene.at(3 * 8, 3 * 8), scene.c64(6)) << "cell by cell: the sprite behind shows through";
    EXPECT_EQ(scene.at(30 * 8, 3 * 8), scene.c64(15)) << "every empty cell takes the sprite background";
}

TEST(ZoomModel, WholeSpriteDrawingSkipsWhatLiesLeftOfTheWindow)
{
    // A Multi pair at columns 4..5 with the window starting at column 5: the pair's first column is outside.
    EditorScene scene({{0, 0, 1, 5, 6, 7}, {40, 0, 0, 3}});
    scene.setPixel(0, 4, 0, 2);
    scene.setPixel(0, 6, 0, 3);
    scene.settings.scrollX = 5;
    scene.redraw();
    EXPECT_EQ(scene.at(0, 0), scene.c64(1)) << "pair 4..5 skipped";
    EXPECT_EQ(scene.at(8, 0), scene.c64(6));
    EXPECT_EQ(scene.at(2 * 8 + 7, 0), scene.c64(1)) << "the pair keeps its gap on the right";
    EXPECT_EQ(scene.at(1 * 8 + 7, 0), scene.c64(6)) << "no gap between the two halves";
}

TEST(ZoomModel, CellByCellRedrawMatchesSingleCellRepaints)
{
    std::mt19937 random(8);
    for (int round = 0; round < 30; ++round) {
        SCOPED_TRACE(round);
        std::vector<SpriteSetup> sprites;
        const int count = 1 + static_cast<int>(random() % 12);
        for (int i = 0; i < count; ++i)
            sprites.push_back({static_cast<int>(random() % 50), static_cast<int>(random() % 50), static_cast<int>(random() % 2),
                               static_cast<int>(random() % 16), static_cast<int>(random() % 16), static_cast<int>(random() % 16)});
        EditorScene scene(sprites);
        for (int s = 0; s < count; ++s) {
            for (int b = 0; b < 63; ++b)
                scene.model.slot(s).data[static_cast<size_t>(b)] = static_cast<uint8_t>(random() & random());
            scene.model.spriteEditState[static_cast<size_t>(s)] = static_cast<SpriteEditState>(random() % 3);
        }
        scene.settings.zoom = 4 + static_cast<int>(random() % 17);
        scene.settings.scrollX = static_cast<int>(random() % 30);
        scene.settings.scrollY = static_cast<int>(random() % 30);
        scene.settings.showSpriteBackground = random() % 2;
        scene.settings.showBackground = random() % 2;
        scene.state.gridSprites = static_cast<uint8_t>(random() % 2);
        scene.state.gridBackground = static_cast<uint8_t>(random() % 2);
        scene.settings.fullRepaint = false;
        scene.redraw();
        const std::vector<uint32_t> fast = scene.zoomPixels;

        ZoomModel zoom = scene.zoom();
        for (int cy = 0; cy < zoom.cellsDown(); ++cy)
            for (int cx = 0; cx < zoom.cellsAcross(); ++cx)
                zoom.oe_RepaintPixel(cx, cy, scene.view());
        ASSERT_EQ(fast, scene.zoomPixels);
    }
}

TEST(ZoomModel, ScrollRangesFollowTheObjectAndTheOffsets)
{
    EditorScene scene({{10, 20}, {40, 30}});
    EXPECT_EQ(ScrollRanges(scene.model, scene.state).x, 54);
    EXPECT_EQ(ScrollRanges(scene.model, scene.state).y, 31);
    scene.state.viewOffsetX = 10;
    scene.state.viewOffsetY = 20;
    EXPECT_EQ(ScrollRanges(scene.model, scene.state).x, 64);
    EXPECT_EQ(ScrollRanges(scene.model, scene.state).y, 51);

    EditorScene nothing({});
    EXPECT_EQ(ScrollRanges(nothing.model, nothing.state).x, 0) << "the empty store's rectangle gives no negative range";
}

}  // namespace
}  // namespace zorp
