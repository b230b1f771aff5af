/*
 * Shows a QImage enlarged by a whole number and reports the mouse in picture pixels. The picture
 * is made on demand by picture(), which also marks the masked copy stale, because the caller may
 * write through the reference. It does not repaint, so the caller asks for an update after
 * drawing. paintEvent rebuilds the masked copy only when a transparent colour is set and the copy
 * is stale.
 */
#include "widgets/ImageControl.h"

#include <QMouseEvent>
#include <QPainter>
#include <cmath>

namespace zorp {

ImageControl::ImageControl(QWidget* parent, const QString& name, const QRect& geometry) : QWidget(parent)
{
    setObjectName(name);
    if (!geometry.isNull())
        setGeometry(geometry);
    // Without tracking, moves would arrive only while a button is held.
    setMouseTracking(true);
}

QImage& ImageControl::picture()
{
    maskedValid_ = false;
    if (image_.isNull()) {
        // A QImage with a zero side is null, so each side is at least 1.
        image_ = QImage(std::max(1, width()), std::max(1, height()), QImage::Format_RGB32);
        image_.fill(0xFFFFFFFFu);
    }
    return image_;
}

void ImageControl::setPicture(const QImage& image)
{
    image_ = image.convertToFormat(QImage::Format_RGB32);
    maskedValid_ = false;
    update();
}

void ImageControl::setScale(int scale)
{
    // pictureAt divides by the scale, so it must not reach 0.
    scale_ = std::max(scale, 1);
    update();
}

QPoint ImageControl::pictureAt(const QPointF& position) const
{
    const QPoint p = position.toPoint();
    if (scale_ == 1)
        return p;
    // floor keeps points left of or above the picture negative: at scale 4, x = -1 gives -1, where
    // the cast alone would give 0.
    return {static_cast<int>(std::floor(position.x() / scale_)), static_cast<int>(std::floor(position.y() / scale_))};
}

void ImageControl::paintEvent(QPaintEvent*)
{
    if (!pictureVisible_ || image_.isNull())
        return;
    QPainter painter(this);
    painter.scale(scale_, scale_);  // without smoothing: each pixel a block
    if (!transparent_) {
        painter.drawImage(0, 0, image_);
        return;
    }
    if (!maskedValid_) {
        masked_ = image_.convertToFormat(QImage::Format_ARGB32);
        const uint32_t key = argbFromPc(*transparent_);
        const int width = masked_.width(), height = masked_.height();
        for (int y = 0; y < height; ++y) {
            auto* line = reinterpret_cast<uint32_t*>(masked_.scanLine(y));
            // The whole 32-bit value is compared, alpha included, and a match becomes 0, fully
            // transparent. image_ keeps its pixels.
            for (int x = 0; x < width; ++x)
                if (line[x] == key)
                    line[x] = 0;
        }
        maskedValid_ = true;
    }
    painter.drawImage(0, 0, masked_);
}

void ImageControl::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (!followsSize_ || image_.isNull() || image_.size() == size())
        return;
    image_ = QImage(size(), QImage::Format_RGB32);
    image_.fill(0xFFFFFFFFu);
    maskedValid_ = false;
    // Sent once the blank picture is in place, so a listener can draw into it directly.
    emit resized();
}

void ImageControl::mousePressEvent(QMouseEvent* event)
{
    pressed_ = true;
    const QPoint p = pictureAt(event->position());
    emit mouseDown(p.x(), p.y(), event->button(), event->modifiers());
}

void ImageControl::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint p = pictureAt(event->position());
    emit mouseMove(p.x(), p.y(), event->buttons(), event->modifiers());
}

void ImageControl::mouseReleaseEvent(QMouseEvent* event)
{
    const QPoint p = pictureAt(event->position());
    emit mouseUp(p.x(), p.y(), event->button(), event->modifiers());
    // A left release outside the control gives mouseUp but no click.
    if (pressed_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
    pressed_ = false;
}

void ImageControl::mouseDoubleClickEvent(QMouseEvent* event)
{
    // Qt sends the second press of a double click as this event instead of a press, so it is
    // passed on to give its mouseDown too.
    mousePressEvent(event);
    emit doubleClicked();
}

}  // namespace zorp
