// How the designer canvas shows the picture: the zoom steps, the one mapping between the view's pixels and the
// picture's, zooming about the pointer, the area the view scrolls over and how far a frame may be dragged.
#pragma once
#include "model/BitmapView.h"
#include "model/Records.h"
#include "model/Unmatched.h"
#include <array>

namespace zorp {

constexpr int CanvasSize = 450;  // the canvas at 1x, and the least area the view scrolls over

// The zoom box's steps, in screen pixels per picture pixel.
constexpr std::array<int, 6> ZoomSteps = {1, 2, 3, 4, 6, 8};
constexpr int GridFromZoom = 4;  // the pixel grid shows from this zoom up

// The next step up or down from `zoom` (the same at either end; a zoom between two steps goes to the nearer one
// in that direction).
int ZoomIn(int zoom);
int ZoomOut(int zoom);
bool IsZoomStep(int zoom);

// A point or a rectangle of the view, in screen pixels from the view's top-left.
struct ViewRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool operator==(const ViewRect&) const = default;
};

// The view: its zoom and how far it is scrolled (in screen pixels). Picture pixel (px, py) covers the zoom x zoom
// screen pixels from (px * zoom - scrollX, py * zoom - scrollY); every tool maps through here.
struct CanvasView {
    int zoom = 1;
    int scrollX = 0;
    int scrollY = 0;
    bool operator==(const CanvasView&) const = default;

    // The picture pixel under a view pixel; view pixels left of or above the view map below 0.
    PicturePoint toPicture(int viewX, int viewY) const;
    int toViewX(int pictureX) const { return pictureX * zoom - scrollX; }
    int toViewY(int pictureY) const { return pictureY * zoom - scrollY; }
    // The screen pixels of a picture rectangle.
    ViewRect toView(int pictureX, int pictureY, int width, int height) const
    {
        return ViewRect{toViewX(pictureX), toViewY(pictureY), width * zoom, height * zoom};
    }
};

// The area the view scrolls over, in picture pixels: the picture, and at least the 450 x 450 canvas, where frames
// may always be placed.
struct CanvasExtent {
    int width = CanvasSize;
    int height = CanvasSize;
    bool operator==(const CanvasExtent&) const = default;
};
CanvasExtent ExtentFor(int pictureWidth, int pictureHeight);

// The largest scroll position in one direction: the zoomed extent less the view, never below 0.
int ScrollLimit(int extentPixels, int zoom, int viewPixels);
// Keeps the scroll positions inside their ranges.
CanvasView Clamped(CanvasView view, CanvasExtent extent, int viewWidth, int viewHeight);

// The view at `newZoom` with the picture pixel under the view point (pointerX, pointerY) still under it, as far as
// the scroll ranges allow.
CanvasView ZoomAbout(CanvasView view, int newZoom, int pointerX, int pointerY, CanvasExtent extent, int viewWidth,
                     int viewHeight);

// How far a dragged frame may go: on a picture of at most 450 pixels in a direction, inside the canvas (x 0..425,
// y 0..428, the outline's extra pixel included); on a larger one as far as the position boxes reach.
int MaxDragX(int pictureWidth);
int MaxDragY(int pictureHeight);
bool DragInside(int cx, int cy, int pictureWidth, int pictureHeight);

// The view's part of the picture at its zoom: `target` is the view, the picture's pixels are written where the
// picture lies in it and the rest is left as it is; from `GridFromZoom` up `grid` darkens the first screen row and
// column of every picture pixel toward grey. Returns the part written.
ViewRect ScaleVisible(const BitmapView& picture, const CanvasView& view, PixelView target, bool grid);
// Where the picture lies in a view of that size.
ViewRect PicturePart(int pictureWidth, int pictureHeight, const CanvasView& view, int viewWidth, int viewHeight);
// `target` shows the view `from` (as ScaleVisible made it); afterwards it shows `to` as ScaleVisible would make it,
// inside the part returned. A scroll at the same zoom moves what both views show and makes only the strips that
// come in; anything else is made afresh.
ViewRect ScrollVisible(const BitmapView& picture, const CanvasView& from, const CanvasView& to, PixelView target, bool grid);

}  // namespace zorp
