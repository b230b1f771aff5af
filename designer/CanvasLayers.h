// The layers of the designer canvas's view, each the size of the view: the picture (and the reduce preview) at the
// view's zoom and scroll position, and the frame overlay drawn in screen pixels.
#pragma once
#include "designer/CanvasModel.h"
#include "designer/CanvasView.h"
#include "widgets/ImageControl.h"
#include <functional>

namespace zorp {

// Holds the whole picture and paints the part the view shows, scaled pixel by pixel (no smoothing). The scaled part
// is kept until the picture, the view, the size or the grid changes, so a repaint over it is a plain copy.
class PictureLayer : public ImageControl {
public:
    PictureLayer(QWidget* parent, const QString& name, const QRect& geometry);
    void setView(const CanvasView& view);
    void setGrid(bool on);
    // Shows or hides the picture; where it covers the whole layer the layer paints every pixel itself, so
    // nothing below it needs painting first.
    void showPicture(bool visible);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    CanvasView view_;
    bool grid_ = false;
    QImage scaled_;        // the view's part of the picture, at the view's size
    ViewRect scaledPart_;  // where the picture lies in it
    qint64 scaledFrom_ = 0;  // the picture's cache key it was made from
    bool scaledValid_ = false;
    static BitmapView pictureView(const QImage& image);
    PixelView scaledView();
    void updateOpaque();
};

// The frames over the picture: a white image of the view's size (white shows the picture through), drawn by the
// core in screen pixels so an outline stays one pixel wide at every zoom.
class OverlayLayer : public ImageControl {
public:
    OverlayLayer(QWidget* parent, const QString& name, const QRect& geometry);

    // A white overlay of that size.
    void reset(QSize size);
    // Draws on the overlay, which is white but for its ink; `draw` whitens the ink and records the new one, so the
    // painted copy changes only there.
    void redraw(const std::function<void(PixelView, OverlayInk&)>& draw);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    OverlayInk ink_;
    QImage masked_;  // the overlay with white cleared to transparent, following each change
    qint64 maskedFrom_ = 0;
    void mask(const ViewRect& area);  // masked_ made from the overlay inside `area`
};

}  // namespace zorp
