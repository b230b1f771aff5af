#include "designer/CanvasLayers.h"

#include <QPaintEvent>
#include <QPainter>

namespace zorp {

PictureLayer::PictureLayer(QWidget* parent, const QString& name, const QRect& geometry)
    : ImageControl(parent, name, geometry)
{
}

void PictureLayer::setView(const CanvasView& view)
{
    if (view == view_)
        return;
    view_ = view;
    scaledValid_ = false;
    update();
}

void PictureLayer::setGrid(bool on)
{
    if (on == grid_)
        return;
    grid_ = on;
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
        const BitmapView source{reinterpret_cast<const uint32_t*>(image.constBits()), image.width(), image.height(),
                                static_cast<int>(image.bytesPerLine() / 4)};
        const PixelView target{reinterpret_cast<uint32_t*>(scaled_.bits()), scaled_.width(), scaled_.height(),
                               static_cast<int>(scaled_.bytesPerLine() / 4)};
        scaledPart_ = ScaleVisible(source, view_, target, grid_);
        scaledFrom_ = image.cacheKey();
        scaledValid_ = true;
    }
    const QRect part = QRect(scaledPart_.x, scaledPart_.y, scaledPart_.width, scaledPart_.height) & event->rect();
    if (!part.isEmpty())
        painter.drawImage(part.topLeft(), scaled_, part);
}

OverlayLayer::OverlayLayer(QWidget* parent, const QString& name, const QRect& geometry)
    : ImageControl(parent, name, geometry)
{
}

void OverlayLayer::paintEvent(QPaintEvent* event)
{
    if (!pictureVisible() || !hasPicture())
        return;
    const QImage& overlay = picture();
    if (masked_.size() != overlay.size() || maskedFrom_ != overlay.cacheKey()) {
        if (masked_.size() != overlay.size())
            masked_ = QImage(overlay.size(), QImage::Format_ARGB32_Premultiplied);
        constexpr uint32_t white = 0xFFFFFFFFu;
        for (int y = 0; y < overlay.height(); ++y) {
            const auto* from = reinterpret_cast<const uint32_t*>(overlay.constScanLine(y));
            auto* to = reinterpret_cast<uint32_t*>(masked_.scanLine(y));
            for (int x = 0; x < overlay.width(); ++x)
                to[x] = (from[x] | 0xFF000000u) == white ? 0u : from[x] | 0xFF000000u;
        }
        maskedFrom_ = overlay.cacheKey();
    }
    QPainter painter(this);
    const QRect part = event->rect() & masked_.rect();
    painter.drawImage(part.topLeft(), masked_, part);
}

}  // namespace zorp
