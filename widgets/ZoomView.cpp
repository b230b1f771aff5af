/*
 * Shows an image control enlarged by a whole factor inside a scroll area. Zoom changes from the
 * box, the wheel or code all pass through setZoom, which rescales the control, scrolls to hold the
 * anchor and updates the box. Only the two user paths emit zoomChosen, so setting the zoom from
 * code raises no signal.
 */
#include "widgets/ZoomView.h"

#include "widgets/Guarded.h"
#include "widgets/ImageControl.h"

#include <QComboBox>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QWheelEvent>
#include <algorithm>

namespace zorp {

// From 5, one step up gives 6 and one step down gives 4; from 8, a step up stays at 8.
int SteppedZoom(int zoom, int steps)
{
    // the step at or above the zoom, then as many steps on as asked
    const auto at = std::lower_bound(ZoomSteps.begin(), ZoomSteps.end(), zoom);
    int index = static_cast<int>(at - ZoomSteps.begin());
    if (steps > 0 && (at == ZoomSteps.end() || *at != zoom))
        --steps;  // a zoom between two steps: the larger one is one step up
    index = std::clamp(index + steps, 0, static_cast<int>(ZoomSteps.size()) - 1);
    return ZoomSteps[static_cast<size_t>(index)];
}

ZoomView::ZoomView(QWidget* parent, ImageControl* image, const QRect& geometry, Qt::Alignment alignment)
    : QScrollArea(parent), image_(image)
{
    setFrameShape(QFrame::NoFrame);
    setAlignment(alignment);
    setGeometry(geometry);
    setWidget(image);
    fitPicture();
}

void ZoomView::fitPicture()
{
    // Keeps the control at picture size times zoom: 320x200 at 3 is 960x600.
    const QSize size = image_->picture().size() * zoom_;
    if (image_->size() != size)
        image_->resize(size);
}

void ZoomView::setZoom(int zoom) { setZoom(zoom, QPoint(0, 0)); }

void ZoomView::setZoom(int zoom, QPoint anchor)
{
    zoom = std::clamp(zoom, 1, ZoomSteps.back());
    if (zoom != zoom_) {
        // Taken before zoom_ changes, as it divides by the old zoom. Scrolled to 50 with the
        // anchor at 100, the control's x is 150, so zoom 2 gives pixel 75; at zoom 4 that lies at
        // 300 and the scrollbar goes to 200.
        const QPointF pixel = QPointF(image_->mapFrom(viewport(), anchor)) / zoom_;
        zoom_ = zoom;
        image_->setScale(zoom);
        fitPicture();
        const QPoint shown = (pixel * zoom).toPoint() - anchor;
        // Follows the resize because a scrollbar limits values to its range, which depends on the
        // control's size.
        horizontalScrollBar()->setValue(shown.x());
        verticalScrollBar()->setValue(shown.y());
    }
    showZoomInBox();
}

QComboBox* ZoomView::makeZoomBox(QWidget* parent, const QString& name, const QRect& geometry)
{
    box_ = new QComboBox(parent);
    box_->setObjectName(name);
    box_->setGeometry(geometry);
    for (int zoom : ZoomSteps)
        box_->addItem(QStringLiteral("%1x").arg(zoom), zoom);
    showZoomInBox();
    // activated fires for user choices only, so updating the box from code can't loop back here.
    connect(box_, &QComboBox::activated, this, [this](int index) {
        guarded([this, index] {
            setZoom(box_->itemData(index).toInt());
            emit zoomChosen(zoom_);
        });
    });
    return box_;
}

void ZoomView::showZoomInBox()
{
    if (!box_)
        return;
    const QSignalBlocker blocker(box_);
    int index = box_->findData(zoom_);
    if (index < 0) {  // a zoom between the steps, from a file
        // The extra entry goes last, after "8x", and stays; findData finds it next time, so it
        // isn't added twice.
        box_->addItem(QStringLiteral("%1x").arg(zoom_), zoom_);
        index = box_->count() - 1;
    }
    box_->setCurrentIndex(index);
}

void ZoomView::wheelEvent(QWheelEvent* event)
{
    if (!(event->modifiers() & Qt::ControlModifier)) {
        QScrollArea::wheelEvent(event);
        return;
    }
    // Accepted even when no step follows, so a Ctrl+wheel event doesn't pass on to the parent.
    event->accept();
    const int steps = event->angleDelta().y() > 0 ? 1 : event->angleDelta().y() < 0 ? -1 : 0;
    if (steps == 0)
        return;
    const int zoom = SteppedZoom(zoom_, steps);
    // At the first or last step nothing changes, so no signal is sent.
    if (zoom == zoom_)
        return;
    setZoom(zoom, event->position().toPoint());
    emit zoomChosen(zoom_);
}

}  // namespace zorp
