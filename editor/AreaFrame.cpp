/*
 * Paints a one-pixel dotted outline and passes mouse presses, moves and releases on as signals.
 * Nothing here moves the widget; that is left to the receiver, which gets positions relative to
 * the frame's own corner.
 */
#include "editor/AreaFrame.h"

#include "model/BitmapView.h"

#include <QMouseEvent>
#include <QPainter>

namespace zorp {

AreaFrame::AreaFrame(QWidget* parent, const QString& name) : QWidget(parent)
{
    setObjectName(name);
    setAttribute(Qt::WA_NoSystemBackground);
    setCursor(Qt::SizeAllCursor);
}

void AreaFrame::setOutlineColor(PcColor color)
{
    outline_ = color;
    update();
}

void AreaFrame::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    QPen pen(QColor::fromRgb(argbFromPc(outline_)), 1, Qt::DotLine);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    // The outline runs one pixel past the rectangle's size, so a frame 24 wide draws columns 0 to
    // 23.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

void AreaFrame::mousePressEvent(QMouseEvent* event)
{
    const QPoint p = event->position().toPoint();
    emit mouseDown(p.x(), p.y(), event->button());
}

void AreaFrame::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint p = event->position().toPoint();
    emit mouseMove(p.x(), p.y());
}

void AreaFrame::mouseReleaseEvent(QMouseEvent* event)
{
    const QPoint p = event->position().toPoint();
    emit mouseUp(p.x(), p.y(), event->button());
}

}  // namespace zorp
