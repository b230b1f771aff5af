/*
 * Draws into a QImage that it refers to but does not own, converting between PC colours and 32-bit
 * pixels. Thin lines are bounds-checked pixel by pixel, rectangles are clipped once and written
 * straight to the scan lines, and thick lines and text use a QPainter made for the one call. The
 * pen position carries over, so successive lineTo calls draw a joined path.
 */
#include "widgets/Canvas.h"

#include <QFontMetrics>
#include <QPainter>

namespace zorp {

PcColor Canvas::pixel(int x, int y) const
{
    if (!image_.valid(x, y))
        return OutsidePicture;
    return pcFromArgb(image_.pixel(x, y));
}

void Canvas::setPixel(int x, int y, PcColor color)
{
    if (image_.valid(x, y))
        image_.setPixel(x, y, argbFromPc(color));
}

void Canvas::fillRect(const QRect& r, PcColor color)
{
    const QRect clipped = r.intersected(image_.rect());
    if (clipped.isEmpty())
        return;
    const uint32_t value = argbFromPc(color);
    for (int y = clipped.top(); y <= clipped.bottom(); ++y) {
        auto* line = reinterpret_cast<uint32_t*>(image_.scanLine(y));
        for (int x = clipped.left(); x <= clipped.right(); ++x)
            line[x] = value;
    }
}

void Canvas::frameRect(const QRect& r, PcColor color)
{
    if (r.isEmpty())
        return;
    fillRect(QRect(r.left(), r.top(), r.width(), 1), color);
    // bottom() is top + height - 1, so the outline stays inside r: QRect(2, 3, 4, 5) gets rows 3
    // and 7 and columns 2 and 5.
    fillRect(QRect(r.left(), r.bottom(), r.width(), 1), color);
    fillRect(QRect(r.left(), r.top(), 1, r.height()), color);
    fillRect(QRect(r.right(), r.top(), 1, r.height()), color);
}

void Canvas::lineTo(int x, int y)
{
    if (penWidth <= 1) {
        // Bresenham without the end point, as a classic canvas draws it.
        int x0 = penX_, y0 = penY_;
        const int dx = std::abs(x - x0), sx = x0 < x ? 1 : -1;
        const int dy = -std::abs(y - y0), sy = y0 < y ? 1 : -1;
        // From (0, 0) to (3, 1) err starts at 3 - 1 = 2 and the loop draws (0, 0), (1, 0) and (2,
        // 1).
        int err = dx + dy;
        while (!(x0 == x && y0 == y)) {
            setPixel(x0, y0, penColor);
            const int e2 = 2 * err;
            if (e2 >= dy) { err += dy; x0 += sx; }
            if (e2 <= dx) { err += dx; y0 += sy; }
        }
    } else {
        QPainter painter(&image_);
        painter.setPen(QPen(QColor::fromRgb(argbFromPc(penColor)), penWidth));
        painter.drawLine(penX_, penY_, x, y);
    }
    // The undrawn end point becomes the first pixel of the next thin line.
    penX_ = x;
    penY_ = y;
}

void Canvas::textOut(int x, int y, const QString& text)
{
    QPainter painter(&image_);
    painter.setFont(font);
    const QFontMetrics metrics(font);
    if (!brushClear)
        painter.fillRect(QRect(x, y, metrics.horizontalAdvance(text), metrics.height()), QColor::fromRgb(argbFromPc(brushColor)));
    painter.setPen(QColor::fromRgb(argbFromPc(fontColor)));
    // drawText places the baseline, so the ascent is added to make y the top.
    painter.drawText(x, y + metrics.ascent(), text);
}

int Canvas::textWidth(const QString& text) const { return QFontMetrics(font).horizontalAdvance(text); }
int Canvas::textHeight(const QString&) const { return QFontMetrics(font).height(); }

PixelView Canvas::pixels()
{
    // The stride counts pixels, not bytes; bits() first detaches the image from copies sharing its
    // data.
    return PixelView{reinterpret_cast<uint32_t*>(image_.bits()), image_.width(), image_.height(),
                     static_cast<int>(image_.bytesPerLine() / 4)};
}

BitmapView Canvas::view() const
{
    return BitmapView{reinterpret_cast<const uint32_t*>(image_.constBits()), image_.width(), image_.height(),
                      static_cast<int>(image_.bytesPerLine() / 4)};
}

}  // namespace zorp
