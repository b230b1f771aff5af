// Mouse events for the designer's image controls, with buttons and modifiers as a real pointer sends them.
#pragma once
#include <QApplication>
#include <QMouseEvent>
#include <QWidget>

namespace zorp::test {

// Sends one mouse event straight to the widget and returns once it is handled. The point is in the
// widget's own coordinates, and buttons is the set held after the event, as Qt reports it.
inline void sendMouse(QWidget* widget, QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons buttons,
                      Qt::KeyboardModifiers modifiers = {})
{
    QMouseEvent event(type, QPointF(at), QPointF(widget->mapToGlobal(at)), button, buttons, modifiers);
    QApplication::sendEvent(widget, &event);
}

inline void press(QWidget* widget, QPoint at, Qt::MouseButton button = Qt::LeftButton)
{
    // The pressed button already counts as held.
    sendMouse(widget, QEvent::MouseButtonPress, at, button, button);
}

inline void moveHeld(QWidget* widget, QPoint at, Qt::KeyboardModifiers modifiers = {})
{
    // A move has no causing button; dragging with another button needs sendMouse itself.
    sendMouse(widget, QEvent::MouseMove, at, Qt::NoButton, Qt::LeftButton, modifiers);
}

inline void release(QWidget* widget, QPoint at, Qt::MouseButton button = Qt::LeftButton)
{
    // The released button is already gone from the held set.
    sendMouse(widget, QEvent::MouseButtonRelease, at, button, Qt::NoButton);
}

inline void click(QWidget* widget, QPoint at, Qt::MouseButton button = Qt::LeftButton)
{
    press(widget, at, button);
    release(widget, at, button);
}

}  // namespace zorp::test
