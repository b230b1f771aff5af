#include "widgets/StatusLine.h"

namespace zorp {

StatusLine::StatusLine(QWidget* parent) : QLabel(parent) {}

void StatusLine::setMessage(const QString& message)
{
    message_ = message;
    fit();
}

void StatusLine::resizeEvent(QResizeEvent* event)
{
    QLabel::resizeEvent(event);
    fit();
}

void StatusLine::fit()
{
    // the label's own painting keeps the bar's look; a little room is left for its indent
    const int room = contentsRect().width() - fontMetrics().horizontalAdvance(QLatin1Char('x'));
    const QString shown = fontMetrics().horizontalAdvance(message_) <= room
                              ? message_
                              : fontMetrics().elidedText(message_, Qt::ElideRight, room);
    if (text() != shown)
        setText(shown);
    const QString tip = shown == message_ ? QString() : message_;
    if (toolTip() != tip)
        setToolTip(tip);
}

}  // namespace zorp
