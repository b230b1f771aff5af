/*
 * Draws stored sprites into pixel views supplied by the caller, without changing the model. Object
 * pictures go through showInOrder, which paints back to front, while the bank and map sheets place
 * one sprite per cell on a shared grid. The functions that draw a whole view fill the background
 * first, since the fill would wipe out sprites already drawn. Text is left to the caller and comes
 * back as strings or labels.
 */
#include "model/BrowserViews.h"

#include "model/PictureLimits.h"
#include "model/SpriteDrawing.h"
#include "model/Store.h"

#include <algorithm>

namespace zorp {

namespace {

// x2 and y2 are exclusive, and an empty or inverted rectangle draws nothing. setPc drops pixels
// outside the view, so callers need not clip.
void fill(PixelView view, int x1, int y1, int x2, int y2, PcColor colour)
{
    for (int y = y1; y < y2; ++y)
        for (int x = x1; x < x2; ++x)
            view.setPc(x, y, colour);
}

// One-pixel outline of the rectangle x1..x2-1, y1..y2-1.
void frame(PixelView view, int x1, int y1, int x2, int y2, PcColor colour)
{
    fill(view, x1, y1, x2, y1 + 1, colour);
    fill(view, x1, y2 - 1, x2, y2, colour);
    fill(view, x1, y1, x1 + 1, y2, colour);
    fill(view, x2 - 1, y1, x2, y2, colour);
}

void frameCell(PixelView view, int index, PcColor colour)
{
    // The outline sits one pixel outside the 24 x 21 sprite: for cell 0 at (3, 4) it runs from (2,
    // 3) to (27, 25).
    const int x = SheetCellX(index), y = SheetCellY(index);
    frame(view, x - 1, y - 1, x + 25, y + 22, colour);
}

// The slots `order[0..count-1]`, back to front, each at its stored position plus (x0, y0).
void showInOrder(PixelView view, const SpriteModel& model, const std::array<uint8_t, 256>& order, int count, int x0, int y0)
{
    for (int n = 0; n < count; ++n) {
        const int s = order[static_cast<size_t>(n)];
        const BankSlot& slot = model.slot(s);
        EdShowSprite(view, model, s, slot.dataIndex & 0xFF, x0 + slot.x, y0 + slot.y, false);
    }
}

}  // namespace

ViewSize ObjectViewSize(const SpriteObject& object)
{
    // an object stored with no sprite has a rectangle of negative size: the view's own size
    return {std::clamp(object.right - object.left, BrowserViewSize, MaxPictureSide + SpriteWidth),
            std::clamp(object.bottom - object.top, BrowserViewSize, MaxPictureSide + SpriteHeight)};
}

// Cells repeat every 28 pixels, 16 to a row: index 17 lands at x 31, y 32.
int SheetCellX(int index) { return 28 * (index % 16) + 3; }
int SheetCellY(int index) { return 28 * (index / 16) + 4; }

void ShowRange(PixelView view, const SpriteModel& model)
{
    showInOrder(view, model, model.layerOrder, model.current().slotCount, 0, 0);
}

void ShowStoredObject(PixelView view, const SpriteModel& model, int objectIndex, int x0, int y0)
{
    if (objectIndex < 0 || objectIndex >= ObjectTableSize)
        return;
    std::array<uint8_t, 256> order{};
    // The order goes into a local array, so an object that is not current can be drawn while
    // model.layerOrder stays as it is.
    const int count = LayerOrderOf(model, objectIndex, order);
    showInOrder(view, model, order, count, x0, y0);
}

void ShowObjectView(PixelView view, const SpriteModel& model, int background)
{
    // The mask keeps the index inside the 16 colours: 17 picks colour 1.
    fill(view, 0, 0, view.width, view.height, model.palette[static_cast<size_t>(background & 15)]);
    ShowRange(view, model);
}

void ShowBankView(PixelView view, const SpriteModel& model, bool spritesInBlack)
{
    fill(view, 0, 0, view.width, view.height, White);
    for (int i = 0; i < BankSlots; ++i) {
        EdShowSprite(view, model, i, i, SheetCellX(i), SheetCellY(i), spritesInBlack);
        frameCell(view, i, BankFrameColour);
    }
}

std::vector<MapLabel> ShowMapView(PixelView view, const SpriteModel& model)
{
    fill(view, 0, 0, view.width, view.height, White);
    const SpriteObject& object = model.current();
    std::vector<MapLabel> labels;
    for (int i = 0; i < object.slotCount; ++i) {
        const int s = object.slotList[static_cast<size_t>(i)];
        const int data = model.slot(s).dataIndex & 0xFF;
        EdShowSprite(view, model, s, data, SheetCellX(i), SheetCellY(i), true);
        frameCell(view, i, MapFrameColour);
        labels.push_back({SheetCellX(i) + 1, SheetCellY(i) + 1, std::to_string(model.slot(s).dataIndex)});
    }
    return labels;
}

std::string CursorPositionText(const SpriteObject& object, int x, int y)
{
    // "Show" draws the object with its corner at the view's origin, so view pixels are already object pixels.
    const int width = object.right - object.left, height = object.bottom - object.top;
    // An object of zero or negative size never passes this test, so it gives the outside text
    // everywhere.
    if (x >= 0 && y >= 0 && x < width && y < height)
        return std::to_string(x) + " , " + std::to_string(y);
    return "Cursor out of objects rectangle";
}

void DrawMagnifier(PixelView zoom, const BitmapView& source, int x, int y, bool enabled)
{
    fill(zoom, 0, 0, zoom.width, zoom.height, White);
    frame(zoom, 0, 0, zoom.width, zoom.height, Black);
    if (!enabled)
        return;
    for (int i = 0; i < SpriteHeight; ++i) {
        for (int j = 0; j < SpriteWidth; ++j) {
            const PcColor pc = source.contains(x + j, y + i) ? source.pixel(x + j, y + i) : White;
            // The offset of 1 leaves room for the frame: the last column, j = 23, covers 70..72,
            // and 73 stays frame in a view 74 pixels wide.
            fill(zoom, 3 * j + 1, 3 * i + 1, 3 * j + 4, 3 * i + 4, pc);
        }
    }
}

}  // namespace zorp
