#include "designer/SpriteMatrix.h"

#include "model/Convert.h"
#include "model/FramePlace.h"

#include <algorithm>
#include <limits>
#include <stdexcept>
#include <tuple>
#include <utility>
#include <vector>

namespace zorp {

namespace {
// The lowest row "Calculate Offsets" looks at: row 420 of the canvas, or as far down a taller picture, 30 rows
// above its bottom.
int LowestOffsetRow(int pictureHeight) { return std::max(420, pictureHeight - 30); }
}

std::string MatrixCountText(const std::string& rowsText, const std::string& columnsText)
{
    const long rows = strToInt("0" + rowsText);
    const long columns = strToInt("0" + columnsText);
    return std::to_string(rows * columns) + ", [" + std::to_string(columns * SpriteWidth) + " * " +
           std::to_string(rows * SpriteHeight) + "px]";
}

FramePosition MatrixPosition(const MatrixSettings& settings, const MatrixOffsets& offsets, int64_t row, int64_t column)
{
    const int64_t offset = column < ShownOffsetColumns ? offsets[static_cast<size_t>(column)] : 0;
    return FramePosition{settings.x0 + column * (int64_t{settings.hgap} + SpriteWidth),
                         settings.y0 + offset + row * (int64_t{settings.vgap} + SpriteHeight)};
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
        const int lastRow = std::max(y0, LowestOffsetRow(bitmap.height));
        bool found = false;
        for (int y = y0; y <= lastRow && !found; ++y)
            for (int x = left; x < left + SpriteWidth && !found; ++x)
                if (bitmap.pixel(x, y) == colour) {
                    offsets[static_cast<size_t>(c)] = y - y0;
                    found = true;
                }
    }
}

bool _Matrix_CrateSprite(SpriteModel& model, const BitmapView& bitmap, const MatrixSettings& settings,
                         FramePosition at, const FrameDefaults& defaults)
{
    if (model.current().frameCount >= FramesPerObject)
        return false;
    const auto inRange = [](int64_t v) { return v >= -FrameCoordinateLimit && v <= FrameCoordinateLimit; };
    if (settings.skipEmpty) {
        const bool outside = at.x + SpriteWidth <= 0 || at.y + SpriteHeight <= 0 || at.x >= bitmap.width || at.y >= bitmap.height;
        const PcColor colour = model.state.lastPickedColor;
        if (outside ? colour != OutsidePicture : CheckEmpty(bitmap, colour, static_cast<int>(at.x), static_cast<int>(at.y)))
            return false;
    }
    if (!inRange(at.x) || !inRange(at.y))
        throw std::out_of_range("Sprite matrix reaches beyond the coordinate range");
    return CreateSprite(model, static_cast<int>(at.x), static_cast<int>(at.y), defaults) != -1;
}

namespace {

int64_t floorDiv(int64_t a, int64_t b)
{
    const int64_t q = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}
int64_t ceilDiv(int64_t a, int64_t b) { return -floorDiv(-a, b); }

// The half-open range of k in [0, count) with lo <= base + k*step <= hi; step is not 0.
std::pair<int64_t, int64_t> stepsWithin(int64_t base, int64_t step, int64_t count, int64_t lo, int64_t hi)
{
    int64_t first = step > 0 ? ceilDiv(lo - base, step) : ceilDiv(hi - base, step);
    int64_t last = step > 0 ? floorDiv(hi - base, step) : floorDiv(lo - base, step);
    first = std::max<int64_t>(first, 0);
    last = std::min<int64_t>(last, count - 1);
    return {first, std::max(first, last + 1)};
}

// The walk of "CREATE" in creation order, visiting only what can make a frame. The emptiness of a position
// depends on the picture alone, so identical positions give identical answers.
class MatrixWalk {
public:
    MatrixWalk(SpriteModel& model, const BitmapView& bitmap, const MatrixSettings& settings,
               const MatrixOffsets& offsets, const FrameDefaults& defaults)
        : model_(model), bitmap_(bitmap), settings_(settings), offsets_(offsets), defaults_(defaults),
          outsideIsEmpty_(settings.skipEmpty && model.state.lastPickedColor != OutsidePicture),
          sx_(int64_t{settings.hgap} + SpriteWidth), sy_(int64_t{settings.vgap} + SpriteHeight)
    {
    }

    void run()
    {
        if (settings_.rows <= 0 || settings_.columns <= 0)
            return;
        const bool vertical = settings_.verticalOrder;
        const int64_t lines = vertical ? settings_.columns : settings_.rows;
        const int64_t lineStep = vertical ? sx_ : sy_;
        for (const auto& [first, end] : lineRanges(lines, lineStep)) {
            for (int64_t a = first; a < end && !full(); ++a) {
                const int made = vertical ? column(a) : row(a);
                // With no step between lines they repeat (columns from the eighth on, whose offset is 0).
                const bool repeats = lineStep == 0 && (!vertical || a >= ShownOffsetColumns);
                if (made == 0 && repeats)
                    return;
            }
        }
    }

private:
    bool full() const { return model_.current().frameCount >= FramesPerObject; }
    int create(FramePosition at) { return _Matrix_CrateSprite(model_, bitmap_, settings_, at, defaults_) ? 1 : 0; }

    // The lines (rows, or columns in vertical order) worth visiting. When positions outside the picture are empty
    // and the lines move, only those reaching the picture; otherwise all (every line then makes a frame, or
    // repeats, or is one of the few reaching the picture).
    std::vector<std::pair<int64_t, int64_t>> lineRanges(int64_t lines, int64_t lineStep) const
    {
        if (lines <= 0)
            return {};
        if (!outsideIsEmpty_ || lineStep == 0)
            return {{0, lines}};
        if (settings_.verticalOrder)
            return {stepsWithin(settings_.x0, sx_, lines, 1 - SpriteWidth, bitmap_.width - 1)};
        std::vector<int64_t> rowOffsets;
        for (int j = 0; j < std::min(settings_.columns, ShownOffsetColumns); ++j)
            rowOffsets.push_back(offsets_[static_cast<size_t>(j)]);
        if (settings_.columns > ShownOffsetColumns)
            rowOffsets.push_back(0);
        std::vector<std::pair<int64_t, int64_t>> ranges;
        for (const int64_t offset : rowOffsets)
            ranges.push_back(stepsWithin(settings_.y0 + offset, sy_, lines, 1 - SpriteHeight, bitmap_.height - 1));
        std::sort(ranges.begin(), ranges.end());
        std::vector<std::pair<int64_t, int64_t>> merged;
        for (const auto& range : ranges) {
            if (range.first >= range.second)
                continue;
            if (!merged.empty() && range.first <= merged.back().second)
                merged.back().second = std::max(merged.back().second, range.second);
            else
                merged.push_back(range);
        }
        return merged;
    }

    int row(int64_t i)
    {
        int made = 0;
        const int64_t columns = settings_.columns;
        for (int64_t j = 0; j < std::min<int64_t>(columns, ShownOffsetColumns) && !full(); ++j)
            made += create(MatrixPosition(settings_, offsets_, i, j));
        if (columns > ShownOffsetColumns)
            made += line(MatrixPosition(settings_, offsets_, i, ShownOffsetColumns), sx_, 0, columns - ShownOffsetColumns);
        return made;
    }

    int column(int64_t j) { return line(MatrixPosition(settings_, offsets_, 0, j), 0, sy_, settings_.rows); }

    // `count` positions first + k*(dx, dy); at most one of dx, dy is not 0.
    int line(FramePosition first, int64_t dx, int64_t dy, int64_t count)
    {
        int made = 0;
        const auto at = [&](int64_t k) { return FramePosition{first.x + k * dx, first.y + k * dy}; };
        if (dx == 0 && dy == 0) {  // one position over and over: empty once, empty every time
            for (int64_t k = 0; k < count && !full(); ++k) {
                if (create(first) == 0)
                    break;
                ++made;
            }
            return made;
        }
        int64_t begin = 0, end = count;
        if (outsideIsEmpty_) {
            const bool horizontal = dx != 0;
            const int64_t fixed = horizontal ? first.y : first.x;
            const int64_t fixedLimit = horizontal ? bitmap_.height : bitmap_.width;
            if (fixed <= -(horizontal ? SpriteHeight : SpriteWidth) || fixed >= fixedLimit)
                return 0;
            std::tie(begin, end) = horizontal ? stepsWithin(first.x, dx, count, 1 - SpriteWidth, bitmap_.width - 1)
                                              : stepsWithin(first.y, dy, count, 1 - SpriteHeight, bitmap_.height - 1);
        }
        for (int64_t k = begin; k < end && !full(); ++k)
            made += create(at(k));
        return made;
    }

    SpriteModel& model_;
    const BitmapView& bitmap_;
    const MatrixSettings& settings_;
    const MatrixOffsets& offsets_;
    const FrameDefaults& defaults_;
    const bool outsideIsEmpty_;
    const int64_t sx_;
    const int64_t sy_;
};

}  // namespace

int CreateMatrix(SpriteModel& model, const BitmapView& bitmap, const MatrixSettings& settings,
                 const MatrixOffsets& offsets, const FrameDefaults& defaults)
{
    SpriteObject& object = model.current();
    const int before = object.frameCount;
    const PcColor colour = model.state.lastPickedColor;
    if (!settings.skipEmpty || colour == OutsidePicture || PictureHolds(bitmap, colour))
        MatrixWalk(model, bitmap, settings, offsets, defaults).run();
    model.state.selectedFrame = object.frameCount - 1;
    return object.frameCount - before;
}

}  // namespace zorp
