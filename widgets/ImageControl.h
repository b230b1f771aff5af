// The image control every picture of the program sits in: a QImage shown at the top-left, unscaled, with mouse signals.
#pragma once
#include "widgets/Canvas.h"
#include <QImage>
#include <QWidget>
#include <optional>

namespace zorp {

class ImageControl : public QWidget {
    Q_OBJECT
public:
    explicit ImageControl(QWidget* parent = nullptr, const QString& name = {}, const QRect& geometry = {});

    // The picture; an empty one reads as blank white of the control's size, made at the first access.
    QImage& picture();
    void setPicture(const QImage& image);  // converted to RGB32, pixels kept exactly
    bool hasPicture() const { return !image_.isNull(); }
    Canvas canvas() { return Canvas(picture()); }
    BitmapView view() { return canvas().view(); }

    // Pixels of this colour are not drawn, so what lies below shows through.
    void setTransparentColor(std::optional<PcColor> color) { transparent_ = color; maskedValid_ = false; update(); }
    void setPictureVisible(bool visible) { pictureVisible_ = visible; update(); }
    bool pictureVisible() const { return pictureVisible_; }

signals:
    void mouseDown(int x, int y, Qt::MouseButton button, Qt::KeyboardModifiers modifiers);
    void mouseMove(int x, int y, Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers);
    void mouseUp(int x, int y, Qt::MouseButton button, Qt::KeyboardModifiers modifiers);
    void clicked();
    void doubleClicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    QImage image_;
    std::optional<PcColor> transparent_;
    // The picture with the transparent colour cleared, made again only after the picture may have changed
    // (every access to picture() counts as a change), so a marker moving over the overlay costs no rebuild.
    QImage masked_;
    bool maskedValid_ = false;
    bool pictureVisible_ = true;
    bool pressed_ = false;
};

}  // namespace zorp
