#include "designer/CanvasView.h"

#include "model/FramePlace.h"

#include <algorithm>
#include <cstring>

namespace zorp {

namespace {

// Division rounding toward minus infinity, so the pixels left of the view's origin map to -1, -2, ...
int floorDiv(long long a, int b)
{
    const long long q = a / b;
    return static_cast<int>(q * b > a ? q - 1 : q);
}

// Halfway toward mid grey: a grid line shows on black and on white alike.
constexpr uint32_t gridTone(uint32_t argb) { return 0xFF000000u | (((argb >> 1) & 0x7F7F7Fu) + 0x404040u); }

}  // namespace

int ZoomIn(int zoom)
{
    for (int step : ZoomSteps)
        if (step > zoom)
            return step;
    return ZoomSteps.back();
}

int ZoomOut(int zoom)
{
    for (auto step = ZoomSteps.rbegin(); step != ZoomSteps.rend(); ++step)
        if (*step < zoom)
            return *step;
    return ZoomSteps.front();
}

bool IsZoomStep(int zoom) { return std::find(ZoomSteps.begin(), ZoomSteps.end(), zoom) != ZoomSteps.end(); }

PicturePoint CanvasView::toPicture(int viewX, int viewY) const
{
    return PicturePoint{floorDiv(static_cast<long long>(viewX) + scrollX, zoom),
                        floorDiv(static_cast<long long>(viewY) + scrollY, zoom)};
}

CanvasExtent ExtentFor(int pictureWidth, int pictureHeight)
{
    return CanvasExtent{std::max(CanvasSize, pictureWidth), std::max(CanvasSize, pictureHeight)};
}

int ScrollLimit(int extentPixels, int zoom, int viewPixels) { return std::max(0, extentPixels * zoom - viewPixels); }

CanvasView Clamped(CanvasView view, CanvasExtent extent, int viewWidth, int viewHeight)
{
    view.scrollX = std::clamp(view.scrollX, 0, ScrollLimit(extent.width, view.zoom, viewWidth));
    view.scrollY = std::clamp(view.scrollY, 0, ScrollLimit(extent.height, view.zoom, viewHeight));
    return view;
}

CanvasView ZoomAbout(CanvasView view, int newZoom, int pointerX, int pointerY, CanvasExtent extent, int viewWidth,
                     int viewHeight)
{
    // The pointer's place in the picture, kept to the screen pixel: floor((v + s) * new / old) - v lands the new
    // view's pixel under the pointer inside the same picture pixel.
    const auto keep = [&](int pointer, int scroll) {
        return floorDiv((static_cast<long long>(pointer) + scroll) * newZoom, view.zoom) - pointer;
    };
    CanvasView zoomed{newZoom, keep(pointerX, view.scrollX), keep(pointerY, view.scrollY)};
    return Clamped(zoomed, extent, viewWidth, viewHeight);
}

int MaxDragX(int pictureWidth)
{
    return pictureWidth <= CanvasSize ? CanvasSize - SpriteWidth - 1 : MaxFrameX(pictureWidth);
}

int MaxDragY(int pictureHeight)
{
    return pictureHeight <= CanvasSize ? CanvasSize - SpriteHeight - 1 : MaxFrameY(pictureHeight);
}

bool DragInside(int cx, int cy, int pictureWidth, int pictureHeight)
{
    return cx >= 0 && cx <= MaxDragX(pictureWidth) && cy >= 0 && cy <= MaxDragY(pictureHeight);
}

ViewRect ScaleVisible(const BitmapView& picture, const CanvasView& view, PixelView target, bool grid)
{
    const int zoom = view.zoom;
    const int x0 = std::max(0, -view.scrollX), y0 = std::max(0, -view.scrollY);
    const int x1 = std::min(target.width, picture.width * zoom - view.scrollX);
    const int y1 = std::min(target.height, picture.height * zoom - view.scrollY);
    if (x0 >= x1 || y0 >= y1)
        return ViewRect{};
    const bool lines = grid && zoom >= GridFromZoom;
    int lastRow = -1;
    const uint32_t* lastLine = nullptr;
    for (int y = y0; y < y1; ++y) {
        const int row = (y + view.scrollY) / zoom;
        uint32_t* line = target.bits + static_cast<long>(y) * target.stride;
        const bool gridRow = lines && (y + view.scrollY) % zoom == 0;
        if (row == lastRow && !gridRow && lastLine) {  // the rows of one picture row are alike
            std::memcpy(line + x0, lastLine + x0, static_cast<size_t>(x1 - x0) * sizeof(uint32_t));
            continue;
        }
        const uint32_t* source = picture.bits + static_cast<long>(row) * picture.stride;
        int column = (x0 + view.scrollX) / zoom;
        int left = zoom - (x0 + view.scrollX) % zoom;  // screen pixels left in this picture column
        for (int x = x0; x < x1; ++x) {
            const uint32_t value = source[column] | 0xFF000000u;
            line[x] = gridRow || (lines && left == zoom) ? gridTone(value) : value;
            if (--left == 0) {
                ++column;
                left = zoom;
            }
        }
        if (!gridRow) {
            lastRow = row;
            lastLine = line;
        } else {
            lastRow = -1;  // the next row of this picture row is no grid row: it is made afresh
        }
    }
    return ViewRect{x0, y0, x1 - x0, y1 - y0};
}

}  // namespace zorp
