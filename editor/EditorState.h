// The Objects Editor's own state: the pen, the stroke, the zoomed sprites and hit list, the display offsets, the area frame.
#pragma once
#include "model/BitmapView.h"
#include "model/Records.h"
#include <array>
#include <cstdint>

namespace zorp {

constexpr int ZoomViewWidth = 443;   // oe_zoom
constexpr int ZoomViewHeight = 433;
constexpr int ObjectViewSize = 450;  // oe_bmp and oe_picture
constexpr int MinZoom = 4;
constexpr int MaxZoom = 20;
constexpr uint8_t NoPenColor = 255;  // a click outside the picker's cells

enum class DrawMode : int { Set = 0, Invert = 1, Clear = 2 };

struct CellPoint {
    int x = -1;
    int y = -1;
    bool operator==(const CellPoint&) const = default;
};

// One sprite under the current cell: the slot and the pixel of it that lies there.
struct HitEntry {
    uint8_t slot = 0;
    uint8_t px = 0;  // 0..23
    uint8_t py = 0;  // 0..20
};

struct HitList {
    std::array<HitEntry, 256> hits{};
    int count = 0;
};

struct EditorState {
    uint8_t penColor = 0;  // 0..15, NoPenColor = none
    uint8_t penMode = 0;   // 0 HiRes pen, 1 Multicolor pen

    // The stored sprites overlapping the visible window, back to front; rebuilt by every redraw.
    std::array<uint8_t, 256> zoomedSprites{};
    int zoomedCount = 0;
    HitList hitList;  // back to front, like zoomedSprites

    int drawingStroke = 0;  // 1 while the left button paints
    CellPoint lastDrawPoint;  // view point of the last draw call of the stroke
    CellPoint lastSetPixel;   // sprite pixel last written in the stroke (position only, not the slot)

    int viewOffsetX = 0;  // added to the stored slot positions for display
    int viewOffsetY = 0;
    uint8_t gridSprites = 1;     // sprite cells keep a 1-pixel gap right and bottom
    uint8_t gridBackground = 0;  // background cells keep that gap

    // The area frame of the Object view.
    uint8_t selDragging = 0;
    int selGrabX = 0;
    int selGrabY = 0;
    uint8_t pulseStep = 0;  // 0..15
    std::array<PcColor, 8> pulseColors{};
};

// What the zoom view's controls say at the moment of a redraw or a draw step.
struct ZoomSettings {
    int zoom = 8;  // "Zoom level", cells of zoom x zoom view pixels
    int viewWidth = ZoomViewWidth;  // the zoom view's size: ZoomViewWidth x ZoomViewHeight, more in a larger window
    int viewHeight = ZoomViewHeight;
    int scrollX = 0;
    int scrollY = 0;
    DrawMode drawMode = DrawMode::Set;
    bool showBackground = false;        // "Show background": empty cells take the background picture's pixel
    BitmapView background;              // the background picture, one to one with the object pixels
    int backgroundColor = 1;            // "Background", C64 colour of the empty view
    bool showSpriteBackground = false;  // "Show sprite background"
    int spriteBackgroundColor = 15;     // "C64 bkgnd", C64 colour of transparent sprite pixels
    bool fullRepaint = true;            // whole-sprite drawing instead of cell by cell
};

// White fading to dark grey; the frame steps through them forwards and back.
constexpr std::array<const char*, 8> PulseColorTexts = {"$00ffffff", "$00f0f0f0", "$00e0e0e0", "$00c0c0c0",
                                                       "$00a0a0a0", "$00808080", "$00303030", "$00202020"};

// The start values of a fresh run, the pulse colours included.
void ResetEditorState(EditorState& state);

}  // namespace zorp
