// The sprite matrix: a grid of frames with rows, columns, a start point, gaps and per-column vertical offsets,
// optionally skipping positions that hold no pixel of the picked colour.
#pragma once
#include "model/BitmapView.h"
#include "model/Frames.h"
#include <array>
#include <cstdint>
#include <string>

namespace zorp {

struct MatrixSettings {
    int rows = 4;
    int columns = 4;
    int x0 = 0;
    int y0 = 0;
    int hgap = 0;  // "Horizontal distance"
    int vgap = 0;  // "Vertical distance"
    bool verticalOrder = false;  // column by column instead of row by row
    bool skipEmpty = false;      // "Don't create empty sprites"
};

// The count label: "r*c, [c*24 * r*21px]" from the two box texts, each read with a "0" in front so that an
// empty box counts as 0. A text that is no integer throws ConvertError.
std::string MatrixCountText(const std::string& rowsText, const std::string& columnsText);

// The frame of row i and column j: x0 + j*(hgap + 24), y0 + offset(j) + i*(vgap + 21); offset 0 from column 8 on.
// Worked out in 64 bits: a large matrix reaches far beyond the picture.
struct FramePosition {
    int64_t x = 0;
    int64_t y = 0;
    bool operator==(const FramePosition&) const = default;
};
FramePosition MatrixPosition(const MatrixSettings& settings, const MatrixOffsets& offsets, int64_t row, int64_t column);

// True when some pixel of the picture has `colour`.
bool PictureHolds(const BitmapView& bitmap, PcColor colour);

// True when no pixel of x..x+23, y..y+20 has `colour`.
bool CheckEmpty(const BitmapView& bitmap, PcColor colour, int x, int y);

// "Calculate Offsets": every offset back to 0, then for each of the first min(columns, 8) column strips the
// distance from y0 to the first row (down to row 420, or 30 rows above the bottom of a taller picture, or y0
// alone past it) that holds `colour`.
void CalculateOffsets(const BitmapView& bitmap, PcColor colour, int columns, int x0, int y0, int hgap, MatrixOffsets& offsets);

// One matrix position: no frame when empty positions are skipped and the position holds no pixel of the picked
// colour (lastPickedColor), else a frame there (none at the 250 limit). Returns whether a frame was made.
// A frame beyond the coordinate range (FrameCoordinateLimit, what a project file keeps) throws std::out_of_range.
bool _Matrix_CrateSprite(SpriteModel& model, const BitmapView& bitmap, const MatrixSettings& settings,
                         FramePosition at, const FrameDefaults& defaults);

// "CREATE": the frames of the matrix in their order, at most up to the 250 limit, skipping empty positions when
// asked. Selects the last frame. Returns the number of frames made.
// Answers at once for any size: a position wholly outside the picture is empty unless the picked colour is the
// outside value, so only the rows and columns that reach the picture are looked at, and a run of identical
// positions is looked at once.
int CreateMatrix(SpriteModel& model, const BitmapView& bitmap, const MatrixSettings& settings,
                 const MatrixOffsets& offsets, const FrameDefaults& defaults);

}  // namespace zorp
