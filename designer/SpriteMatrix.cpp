#include "designer/SpriteMatrix.h"

#include "model/Convert.h"

namespace zorp {

namespace {
constexpr int LowestOffsetRow = 420;
}

std::string MatrixCountText(const std::string& rowsText, const std::string& columnsText)
{
    const long rows = strToInt("0" + rowsText);
    const long columns = strToInt("0" + columnsText);
    return std::to_string(rows * columns) + ", [" + std::to_string(columns * SpriteWidth) + " * " +
           std::to_string(rows * SpriteHeight) + "px]";
}

FramePosition MatrixPosition(const MatrixSettings& settings, const MatrixOffsets& offsets, int row, int column)
{
    const int offset = column < ShownOffsetColumns ? offsets[static_cast<size_t>(column)] : 0;
    return FramePosition{settings.x0 + column * (settings.hgap + SpriteWidth),
                         settings.y0 + offset + row * (settings.vgap + SpriteHeight)};
}

void ForEachMatrixPosition(const MatrixSettings& settings, const MatrixOffsets& offsets,
                           const std::function<bool(FramePosition)>& visit)
{
    const int outer = settings.verticalOrder ? settings.columns : settings.rows;
    const int inner = settings.verticalOrder ? settings.rows : settings.columns;
    for (int a = 0; a < outer; ++a)
        for (int b = 0; b < inner; ++b) {
            const FramePosition position = settings.verticalOrder ? MatrixPosition(settings, offsets, b, a)
                                                                  : MatrixPosition(settings, offsets, a, b);
            if (!visit(position))
                return;
        }
}

bool PictureHolds(const BitmapView& bitmap, PcColor colour)
{
    for (int y = 0; y < bitmap.height; ++y)
        for (int x = 0; x < bitmap.width; ++x)
            if (bitmap.pixel(x, y) == colour)
                return true;
    return false;
}

bool CheckEmpty(const BitmapView& bitmap, PcColor colour, int x, int y)
{
    for (int r = 0; r < SpriteHeight; ++r)
        for (int c = 0; c < SpriteWidth; ++c)
            if (bitmap.pixel(x + c, y + r) == colour)
                return false;
    return true;
}

void CalculateOffsets(const BitmapView& bitmap, PcColor colour, int columns, int x0, int y0, int hgap, MatrixOffsets& offsets)
{
    offsets.fill(0);
    const int shown = std::min(columns, ShownOffsetColumns);
    for (int c = 0; c < shown; ++c) {
        const int left = x0 + c * (hgap + SpriteWidth);
        const int lastRow = std::max(y0, LowestOffsetRow);
        bool found = false;
        for (int y = y0; y <= lastRow && !found; ++y)
            for (int x = left; x < left + SpriteWidth && !found; ++x)
                if (bitmap.pixel(x, y) == colour) {
                    offsets[static_cast<size_t>(c)] = y - y0;
                    found = true;
                }
    }
}

int CreateMatrix(SpriteModel& model, const BitmapView& bitmap, const MatrixSettings& settings,
                 const MatrixOffsets& offsets, const FrameDefaults& defaults)
{
    SpriteObject& object = model.current();
    const int before = object.frameCount;
    const PcColor colour = model.state.lastPickedColor;
    if (settings.skipEmpty && colour != OutsidePicture && !PictureHolds(bitmap, colour)) {
        model.state.selectedFrame = object.frameCount - 1;  // every position is empty: nothing to visit
        return 0;
    }
    ForEachMatrixPosition(settings, offsets, [&](FramePosition at) {
        if (object.frameCount >= FramesPerObject)
            return false;  // the positions after the limit make no frames
        if (!settings.skipEmpty || !CheckEmpty(bitmap, colour, at.x, at.y))
            CreateSprite(model, at.x, at.y, defaults);
        return true;
    });
    model.state.selectedFrame = object.frameCount - 1;
    return object.frameCount - before;
}

}  // namespace zorp
