/*
 * Paints the canvas picture and the frame overlay from cached images, so that a repaint mostly
 * just copies pixels. PictureLayer keeps a scaled copy of the visible part, and OverlayLayer keeps
 * a copy of its white image with the white made transparent. Both store the cache key of the
 * QImage their copy came from; a key or size that differs in paintEvent makes them build the copy
 * again. A scroll or an overlay redraw updates the copy in place where it is still current.
 */
#include "designer/CanvasLayers.h"

#include <QPaintEvent>
#include <QPainter>

#include <algorithm>

namespace zorp {

PictureLayer::PictureLayer(QWidget* parent, const QString& name, const QRect& geometry)
    : ImageControl(parent, name, geometry)
{
}

void PictureLayer::setView(const CanvasView& view)
{
    if (view == view_)
        return;
    // A scroll moves the scaled part made already and makes only what comes into the view.
    if (scaledValid_ && hasPicture() && picture().cacheKey() == scaledFrom_ && scaled_.size() == size() &&
        !(view == CanvasView{})) {
        // Reuse needs a copy that is current in picture and size. The default view is left out
        // because paintEvent draws the picture directly there.
        const QImage& image = picture();
        scaledPart_ = ScrollVisible(pictureView(image), view_, view, scaledView(), grid_);
    } else {
        // Only marks the copy as stale; the next paintEvent that needs it does the scaling.
        scaledValid_ = false;
    }
    // Stored after the scroll, which needs the old view as well as the new one.
    view_ = view;
    updateOpaque();
    update();
}

// The view borrows the image's memory, so the image must outlive it. Dividing by 4 turns bytes
// into a stride in pixels and presumes 32-bit pixels.
BitmapView PictureLayer::pictureView(const QImage& image)
{
    return BitmapView{reinterpret_cast<const uint32_t*>(image.constBits()), image.width(), image.height(),
                      static_cast<int>(image.bytesPerLine() / 4)};
}

PixelView PictureLayer::scaledView()
{
    return PixelView{reinterpret_cast<uint32_t*>(scaled_.bits()), scaled_.width(), scaled_.height(),
                     static_cast<int>(scaled_.bytesPerLine() / 4)};
}

void PictureLayer::showPicture(bool visible)
{
    setPictureVisible(visible);
    updateOpaque();
}

// The attribute tells Qt not to clear the background first, so it may be set only while the
// picture covers every pixel of the layer.
void PictureLayer::updateOpaque()
{
    const QSize shown = hasPicture() ? picture().size() : QSize();
    const ViewRect part = PicturePart(shown.width(), shown.height(), view_, width(), height());
    setAttribute(Qt::WA_OpaquePaintEvent, pictureVisible() && part == ViewRect{0, 0, width(), height()});
}

void PictureLayer::setGrid(bool on)
{
    if (on == grid_)
        return;
    grid_ = on;
    // The grid is part of the scaled pixels, so the whole copy has to be made again.
    scaledValid_ = false;
    update();
}

void PictureLayer::paintEvent(QPaintEvent* event)
{
    if (!pictureVisible() || !hasPicture())
        return;
    const QImage& image = picture();
    QPainter painter(this);
    if (view_ == CanvasView{}) {  // 1:1 at the origin: the picture as it is
        painter.drawImage(0, 0, image);
        return;
    }
    if (!scaledValid_ || scaledFrom_ != image.cacheKey() || scaled_.size() != size()) {
        if (scaled_.size() != size())
            scaled_ = QImage(size(), QImage::Format_RGB32);
        scaledPart_ = ScaleVisible(pictureView(image), view_, scaledView(), grid_);
        scaledFrom_ = image.cacheKey();
        scaledValid_ = true;
    }
    // scaled_ has the layer's size, so one rectangle serves as source and target. With a part of
    // 300 x 200 at (0, 0) and a 100 x 100 repaint at (250, 150), 50 x 50 pixels are copied.
    const QRect part = QRect(scaledPart_.x, scaledPart_.y, scaledPart_.width, scaledPart_.height) & event->rect();
    if (!part.isEmpty())
        painter.drawImage(part.topLeft(), scaled_, part);
}

OverlayLayer::OverlayLayer(QWidget* parent, const QString& name, const QRect& geometry)
    : ImageControl(parent, name, geometry)
{
}

void OverlayLayer::reset(QSize size)
{
    // At least 1 x 1, so the overlay is never a null image even for an empty size.
    QImage overlay(size.expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    overlay.fill(0xFFFFFFFFu);
    ink_.rects.clear();
    setPicture(overlay);
}

void OverlayLayer::redraw(const std::function<void(PixelView, OverlayInk&)>& draw)
{
    // Has to be worked out before the drawing, which can change the cache key. The old ink is
    // copied for the same reason: `draw` replaces it.
    const bool following = masked_.size() == picture().size() && maskedFrom_ == picture().cacheKey();
    const std::vector<ViewRect> before = ink_.rects;
    draw(canvas().pixels(), ink_);
    if (following) {
        // Old ink is cleared before new ink is copied; the other way round would wipe new ink
        // where the two overlap.
        for (const ViewRect& area : before)
            for (int y = area.y; y < area.y + area.height; ++y)
                std::fill_n(reinterpret_cast<uint32_t*>(masked_.scanLine(y)) + area.x, area.width, 0u);
        for (const ViewRect& area : ink_.rects)
            mask(area);
        // Takes the key as it is after the drawing, so paintEvent accepts the updated copy.
        maskedFrom_ = picture().cacheKey();
    }
    update();
}

// Does no clipping: `area` must lie inside both images, which must have the same size.
void OverlayLayer::mask(const ViewRect& area)
{
    constexpr uint32_t white = 0xFFFFFFFFu;
    const QImage& overlay = picture();
    const qsizetype fromStride = overlay.bytesPerLine() / 4, toStride = masked_.bytesPerLine() / 4;
    const uint32_t* from = reinterpret_cast<const uint32_t*>(overlay.constBits()) + area.y * fromStride + area.x;
    uint32_t* to = reinterpret_cast<uint32_t*>(masked_.bits()) + area.y * toStride + area.x;
    for (int y = 0; y < area.height; ++y, from += fromStride, to += toStride)
        for (int x = 0; x < area.width; ++x) {
            // The top byte of an RGB32 pixel carries no meaning, so it is set before the
            // comparison: 0x00FFFFFF counts as white and becomes 0, 0x00FF0000 becomes opaque
            // 0xFFFF0000. Both results are valid premultiplied values.
            const uint32_t pixel = from[x] | 0xFF000000u;
            to[x] = pixel == white ? 0u : pixel;
        }
}

void OverlayLayer::paintEvent(QPaintEvent* event)
{
    if (!pictureVisible() || !hasPicture())
        return;
    const QImage& overlay = picture();
    if (masked_.size() != overlay.size() || maskedFrom_ != overlay.cacheKey()) {
        if (masked_.size() != overlay.size())
            masked_ = QImage(overlay.size(), QImage::Format_ARGB32_Premultiplied);
        mask(ViewRect{0, 0, overlay.width(), overlay.height()});
        maskedFrom_ = overlay.cacheKey();
    }
    QPainter painter(this);
    const QRect part = event->rect() & masked_.rect();
    painter.drawImage(part.topLeft(), masked_, part);
}

}  // namespace zorp
