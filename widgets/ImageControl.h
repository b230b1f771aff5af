// The image control every picture of the program sits in: a QImage shown at the top-left, unscaled or enlarged a
// whole number of times (nearest neighbour), with mouse signals in picture pixels.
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
    // Each picture pixel shown as `scale` x `scale` screen pixels; the mouse signals give picture pixels.
    void setScale(int scale);
    int scale() const { return scale_; }
    // A picture of the control's own size: when the control is resized, the picture is made again, blank white,
    // at the new size, and `resized` asks its owner to draw it.
    void setPictureFollowsSize(bool follows) { followsSize_ = follows; }
    // Repaints the screen pixels that show these picture pixels.
    void updatePixels(const QRect& pixels) { update(QRect(pixels.topLeft() * scale_, pixels.size() * scale_)); }

signals:
    void mouseDown(int x, int y, Qt::MouseButton button, Qt::KeyboardModifiers modifiers);
    void mouseMove(int x, int y, Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers);
    void mouseUp(int x, int y, Qt::MouseButton button, Qt::KeyboardModifiers modifiers);
    void clicked();
    void doubleClicked();
    void resized();  // a picture that follows the size was made again

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QImage image_;
    std::optional<PcColor> transparent_;
    // The picture with the transparent colour cleared, made again only after the picture may have changed
    // (every access to picture() counts as a change), so a marker moving over the overlay costs no rebuild.
    QImage masked_;
    bool maskedValid_ = false;
    bool pictureVisible_ = true;
    bool pressed_ = false;
    int scale_ = 1;
    bool followsSize_ = false;
    QPoint pictureAt(const QPointF& position) const;
};

}  // namespace zorp
