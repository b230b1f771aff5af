// The designer canvas without widgets: picking by depth, the overlap and edge rules of a drag, the eyedropper's
// mode changes, the two colour rows, and the pixels of the frame overlay and of the zoom preview.
#pragma once
#include "designer/CanvasView.h"
#include "model/BitmapView.h"
#include "model/SpriteModel.h"
#include <array>
#include <cstdint>
#include <vector>

namespace zorp {

constexpr PcColor OutlineRed = 0x0000FF;
constexpr PcColor OutlineGreen = 0x008000;
constexpr PcColor OutlineYellow = 0x00FFFF;
constexpr PcColor NumberRed = 0x0000FF;

// Hit-test: the front-most (smallest depth) visible frame whose 24 x 21 area holds the point; -1 for none.
int InArea(const SpriteModel& model, int x, int y);

// True when another frame (hidden layers included) holds one of the four corners of frame i placed at (cx, cy).
// Frames that only touch (cx = other x + 24) do not overlap.
bool Collision(const SpriteModel& model, int frameNumber, int cx, int cy);

// One drag step of the selected frame to (cx, cy): refused beyond the drag limits of a picture of that size (see
// `DragInside`), and on overlap when `refuseOverlap` (Shift held or "Prevent collision" checked).
bool DragStepAccepted(const SpriteModel& model, int cx, int cy, bool refuseOverlap, int pictureWidth = CanvasSize,
                      int pictureHeight = CanvasSize);

// The eyedropper's mode changes. Each tool enters PickColor only from Normal.
// Arm for pcColor1..3 of the selected frame: the target is taken in every case; true when the mode was entered.
bool ArmForFrameColour(CanvasInteraction& state, int selectedFrame, int target);
// Arm for the $D025 (4) or $D026 (5) swatch; outside Normal nothing changes, the target included.
bool ArmForSharedColour(CanvasInteraction& state, int target);
// The eyedropper button from Normal: picks for pcColor1 of the selected frame, and with no frame selected still
// shows the colour under the pointer. False (nothing changed) outside Normal.
bool ArmEyedropper(CanvasInteraction& state, int selectedFrame);
// Any colour pick ends: back to Normal.
void LeaveColourPick(CanvasInteraction& state);

// The rubber bands. "Select region and cover with sprites" arms from Normal only (with an empty rectangle);
// a press in CoverArmed or SelectArmed starts the band at (x, y); the release ends it: a cover returns to Normal,
// a selection stays armed for the next rectangle. `EndRubberBand` gives the band with its corners ordered.
bool ArmCover(CanvasInteraction& state);
bool StartRubberBand(CanvasInteraction& state, int x, int y);
SelectionRect EndRubberBand(CanvasInteraction& state);

// Where a picked colour went.
enum class PickEffect { None, FrameColour, SharedD025, SharedD026, PictureBackground };
// The pick target of the picture's background colour (after the frame's three rules and the two shared swatches).
constexpr int BackgroundPickTarget = 6;
// Applies a picked colour to the pick target: pcColor1..3 of the selected frame, or a shared swatch; the
// background target is left to the caller, which keeps it with the work.
PickEffect ApplyPick(SpriteModel& model, int target, PcColor colour);

// "Last used colors": a colour already in the row swaps with the front entry; a new one pushes the row along.
void ColLastUsedAdd(ColourRow& row, PcColor colour);

// "Bitmap colors": the first eight distinct colours met reading the canvas area row by row from the top;
// positions outside the picture read 0xFFFFFFFF and count like any colour. The rest stay grey.
ColourRow ScanBitmapColors(const BitmapView& bitmap);

// The palette strip (98 x 36): the two rows of twelve-pixel cells with shared black outlines, band and last column in `face`.
constexpr int PaletteWidth = 98;
constexpr int PaletteHeight = 36;
void DrawPaletteRow(PixelView strip, const ColourRow& row, int top);
void DrawPalette(PixelView strip, const ColourRow& lastUsed, const ColourRow& bitmapColours, PcColor face);

// Pre-rendered digits for the frame numbers; mask rows of `width` bytes, 1 = ink.
struct DigitGlyph {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> mask;
};
using DigitGlyphs = std::array<DigitGlyph, 10>;

// Repaint of the overlay, which covers the view: white, then every visible frame in index order (not in depth
// order), those outside the view skipped: outline red when selected, green when multi-selected, else yellow, one
// screen pixel wide at any zoom; the number in red 3 screen pixels in from the frame's top-left, unscaled.
// Where the overlay holds anything but white (outlines, numbers, marks), as rectangles inside it: a repaint whitens
// only these instead of the whole view.
struct OverlayInk {
    std::vector<ViewRect> rects;
    void add(const PixelView& overlay, ViewRect area);  // clipped to the overlay; nothing when outside
};
void DrawSprite(PixelView overlay, const SpriteModel& model, int frameNumber, const DigitGlyphs& digits,
                const CanvasView& view = {}, OverlayInk* ink = nullptr);
void ShowSprites(PixelView overlay, const SpriteModel& model, const DigitGlyphs& digits, const CanvasView& view = {});
// The same repaint over an overlay that is white but for `ink`: the ink is whitened, then the frames are drawn and
// their ink recorded in its place.
void RedrawSprites(PixelView overlay, const SpriteModel& model, const DigitGlyphs& digits, const CanvasView& view,
                   OverlayInk& ink);
// A picture pixel marked over the overlay: its zoom x zoom screen pixels.
void MarkPixel(PixelView overlay, const CanvasView& view, int x, int y, PcColor colour, OverlayInk* ink = nullptr);

// The zoom preview: 74 x 65, a black border round 24 x 21 squares of 3 x 3. "All colors" shows the bitmap pixels;
// "Selected color" shows HiRes matches in pcColor1 itself and Multi pairs in the C64 colours of their rule.
constexpr int ZoomWidth = 74;
constexpr int ZoomHeight = 65;
void DrawZoom(PixelView preview, const SpriteModel& model, const BitmapView& bitmap);
// The empty preview: white with the black border.
void ClearZoom(PixelView preview);

}  // namespace zorp
