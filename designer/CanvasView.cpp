#include "designer/CanvasView.h"

#include "model/FramePlace.h"

#include <algorithm>
#include <cstdlib>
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

ViewRect PicturePart(int pictureWidth, int pictureHeight, const CanvasView& view, int viewWidth, int viewHeight)
{
    const int x0 = std::max(0, -view.scrollX), y0 = std::max(0, -view.scrollY);
    const int x1 = std::min(viewWidth, pictureWidth * view.zoom - view.scrollX);
    const int y1 = std::min(viewHeight, pictureHeight * view.zoom - view.scrollY);
    if (x0 >= x1 || y0 >= y1)
        return ViewRect{};
    return ViewRect{x0, y0, x1 - x0, y1 - y0};
}

ViewRect ScaleVisible(const BitmapView& picture, const CanvasView& view, PixelView target, bool grid)
{
    const ViewRect part = PicturePart(picture.width, picture.height, view, target.width, target.height);
    if (part.width == 0)
        return part;
    const int zoom = view.zoom;
    const int x0 = part.x, x1 = part.x + part.width, y0 = part.y, y1 = part.y + part.height;
    const bool lines = grid && zoom >= GridFromZoom;
    int lastRow = -1;
    const uint32_t* lastLine = nullptr;
    for (int y = y0; y < y1; ++y) {
        const int row = (y + view.scrollY) / zoom;
        uint32_t* line = target.bits + static_cast<long>(y) * target.stride;
        const bool gridRow = lines && (y + view.scrollY) % zoom == 0;
        if (row == lastRow && !gridRow) {  // the screen rows of one picture row are alike
            std::memcpy(line + x0, lastLine + x0, static_cast<size_t>(x1 - x0) * sizeof(uint32_t));
            continue;
        }
        const uint32_t* source = picture.bits + static_cast<long>(row) * picture.stride;
        int column = (x0 + view.scrollX) / zoom;
        bool columnStart = (x0 + view.scrollX) % zoom == 0;
        for (int x = x0, end = std::min(x1, x0 + zoom - (x0 + view.scrollX) % zoom); x < x1;
             x = end, end = std::min(x1, x + zoom), ++column, columnStart = true) {
            const uint32_t value = source[column] | 0xFF000000u;
            if (gridRow) {
                std::fill(line + x, line + end, gridTone(value));
                continue;
            }
            int from = x;
            if (lines && columnStart)
                line[from++] = gridTone(value);
            std::fill(line + from, line + end, value);
        }
        // the next screen row of a grid row is no grid row: it is made afresh
        lastRow = gridRow ? -1 : row;
        lastLine = line;
    }
    return part;
}

ViewRect ScrollVisible(const BitmapView& picture, const CanvasView& from, const CanvasView& to, PixelView target, bool grid)
{
    const int dx = to.scrollX - from.scrollX, dy = to.scrollY - from.scrollY;
    if (from.zoom != to.zoom || std::abs(dx) >= target.width || std::abs(dy) >= target.height)
        return ScaleVisible(picture, to, target, grid);
    // What both views show moves by (-dx, -dy); row by row in the order that reads each row before it is written.
    const int keepWidth = target.width - std::abs(dx);
    const int toX = std::max(0, -dx), fromX = std::max(0, dx);
    const int firstRow = std::max(0, -dy), lastRow = std::min(target.height, target.height - dy);  // rows that get a kept row
    const auto move = [&](int y) {
        uint32_t* line = target.bits + static_cast<long>(y) * target.stride;
        const uint32_t* source = target.bits + static_cast<long>(y + dy) * target.stride;
        std::memmove(line + toX, source + fromX, static_cast<size_t>(keepWidth) * sizeof(uint32_t));
    };
    if (dy >= 0)
        for (int y = firstRow; y < lastRow; ++y)
            move(y);
    else
        for (int y = lastRow - 1; y >= firstRow; --y)
            move(y);
    // The strips that come into the view are made afresh.
    const auto strip = [&](int x, int y, int width, int height) {
        if (width <= 0 || height <= 0)
            return;
        const PixelView part{target.bits + static_cast<long>(y) * target.stride + x, width, height, target.stride};
        ScaleVisible(picture, CanvasView{to.zoom, to.scrollX + x, to.scrollY + y}, part, grid);
    };
    strip(0, dy >= 0 ? target.height - dy : 0, target.width, std::abs(dy));
    strip(dx >= 0 ? target.width - dx : 0, firstRow, std::abs(dx), lastRow - firstRow);
    return PicturePart(picture.width, picture.height, to, target.width, target.height);
}

}  // namespace zorp
