// A picture view that zooms: its image control shown 1x, 2x, 3x, 4x, 6x or 8x (nearest neighbour) in a box of any
// size, with scrollbars where the enlarged picture is larger than the box, at the box's top-left or centred where it
// is smaller. Ctrl+wheel over the view steps the zoom about the pointer; a zoom box ("1x".."8x") shows and sets it.
#pragma once
#include <QScrollArea>
#include <array>

class QComboBox;

namespace zorp {

class ImageControl;

// The zoom steps, smallest first.
inline constexpr std::array<int, 6> ZoomSteps = {1, 2, 3, 4, 6, 8};

// The step after `zoom` towards larger (`steps` > 0) or smaller zooms, held at the first and last step.
int SteppedZoom(int zoom, int steps);

class ZoomView : public QScrollArea {
    Q_OBJECT
public:
    // Takes `image` into a view placed at `geometry`; the picture keeps its own size, the view only enlarges it.
    ZoomView(QWidget* parent, ImageControl* image, const QRect& geometry, Qt::Alignment alignment);

    int zoom() const { return zoom_; }
    // Shows the picture at `zoom` (1..8); the picture pixel at `anchor` (viewport coordinates) stays where it is.
    void setZoom(int zoom);
    void setZoom(int zoom, QPoint anchor);
    // The image control follows its picture's size (after a new picture).
    void fitPicture();

    // A zoom box "1x".."8x" on `parent` at `geometry` that follows this view and sets its zoom.
    QComboBox* makeZoomBox(QWidget* parent, const QString& name, const QRect& geometry);

signals:
    // The user asked for another zoom (Ctrl+wheel or the zoom box); the view shows it already.
    void zoomChosen(int zoom);

protected:
    void wheelEvent(QWheelEvent* event) override;

private:
    ImageControl* image_;
    int zoom_ = 1;
    QComboBox* box_ = nullptr;
    void showZoomInBox();
};

}  // namespace zorp
