// The Browser's pictures of the stored data: the object as the C64 shows it, the bank sheet, the object map, the magnifier.
#pragma once
#include "model/BitmapView.h"
#include "model/SpriteModel.h"
#include <string>
#include <vector>

namespace zorp {

constexpr int BrowserViewSize = 450;
constexpr int MagnifierWidth = 3 * SpriteWidth + 2;    // 74
constexpr int MagnifierHeight = 3 * SpriteHeight + 2;  // 65
constexpr PcColor BankFrameColour = 0xFF0000;          // blue as 0x00BBGGRR
constexpr PcColor MapFrameColour = 0x008000;           // green

// The size of the picture the object view ("Show") draws into: the specified 450 x 450, or the object's rectangle
// where that is wider or taller, so that a stored sprite far down a large sheet is in the picture too. The object's
// corner is the view's origin ("Move to (0,0)" changes only the exports). At most the largest picture plus a sprite.
struct ViewSize {
    int width = BrowserViewSize;
    int height = BrowserViewSize;
    bool operator==(const ViewSize&) const = default;
};
ViewSize ObjectViewSize(const SpriteObject& object);

// The top-left pixel of cell `index` of the 16 x 16 sheet shared by the bank and map views.
int SheetCellX(int index);
int SheetCellY(int index);

// The current object's stored sprites back to front ("Layer 8" first), each at its stored position.
void ShowRange(PixelView view, const SpriteModel& model);

// Object `objectIndex`'s stored sprites as ShowRange draws the current one, with the object's corner at (x0, y0).
void ShowStoredObject(PixelView view, const SpriteModel& model, int objectIndex, int x0, int y0);

// The whole view in C64 colour `background`, then ShowRange.
void ShowObjectView(PixelView view, const SpriteModel& model, int background);

// All 256 slots with their own bytes (dataIndex not followed), each in a blue cell.
void ShowBankView(PixelView view, const SpriteModel& model, bool spritesInBlack);

// A label the map view writes into a cell: the dataIndex of the slot shown there.
struct MapLabel {
    int x = 0;
    int y = 0;
    std::string text;
};

// The current object's sprites in list order, black, each in a green cell. Returns the labels a caller
// writes when "with numbers" is checked (text needs a font, so the page writes them).
std::vector<MapLabel> ShowMapView(PixelView view, const SpriteModel& model);

// The position label for a pointer at view pixel (x, y) over the "Show" drawing, whose corner is the view's origin:
// "X , Y" inside the object's rectangle (right and bottom edges excluded), else "Cursor out of objects rectangle".
std::string CursorPositionText(const SpriteObject& object, int x, int y);

// White with a black frame; when enabled, the 24 x 21 area of `source` whose top-left is (x, y) three times enlarged.
// Pixels outside `source` show white.
void DrawMagnifier(PixelView zoom, const BitmapView& source, int x, int y, bool enabled);

}  // namespace zorp
