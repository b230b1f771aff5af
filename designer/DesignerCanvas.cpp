#include "designer/DesignerCanvas.h"

#include "designer/ColourRows.h"
#include "designer/DesignerPage.h"
#include "designer/EditorOptions.h"
#include "designer/SpritePanel.h"
#include "designer/ToolPanel.h"
#include "document/Document.h"
#include "widgets/Guarded.h"
#include "widgets/PageHost.h"
#include "widgets/UndoController.h"
#include "widgets/Widgets.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QFontMetrics>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QScrollBar>
#include <QShortcut>
#include <QTimer>
#include <QWheelEvent>

namespace zorp {

DesignerCanvas::DesignerCanvas(DesignerPage& page, QWidget* parent) : QAbstractScrollArea(parent), page_(page)
{
    setObjectName("DesignerCanvas");
    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::ClickFocus);
    viewport()->setAutoFillBackground(false);  // beside a small picture the panel shows, as it always did
    horizontalScrollBar()->setSingleStep(20);
    verticalScrollBar()->setSingleStep(20);
    const QRect whole(0, 0, CanvasSize, CanvasSize);
    Image1 = new PictureLayer(viewport(), "Image1", whole);
    pictureLayers_.push_back(Image1);
    Image2 = new OverlayLayer(viewport(), "Image2", whole);
    Image2->reset(whole.size());
    bvl_select = new QFrame(viewport());
    bvl_select->setObjectName("bvl_select");
    bvl_select->setFrameShape(QFrame::Box);
    bvl_select->setFrameShadow(QFrame::Raised);
    bvl_select->setAttribute(Qt::WA_TransparentForMouseEvents);
    bvl_select->hide();

    // The read-out sits on the page below "Free sprites in Bank:".
    makeLabel(&page, "Label_CursorPosition", "Cursor position", 0, 476);
    makeLabel(&page, "Label_CursorX", "X:", 88, 476);
    lblCursorX = makeLabel(&page, "lblCursorX", "0", 102, 476, 30, 14);
    makeLabel(&page, "Label_CursorY", "Y:", 136, 476);
    lblCursorY = makeLabel(&page, "lblCursorY", "0", 150, 476, 30, 14);

    zoomStrip = new QWidget(&page);
    zoomStrip->setObjectName("Panel_CanvasZoom");
    makeLabel(zoomStrip, "Label_CanvasZoom", "Zoom:", 0, 4);
    cb_CanvasZoom = makeCombo(zoomStrip, "cb_CanvasZoom", 40, 0, 56, 22);
    for (int zoom : ZoomSteps)
        cb_CanvasZoom->addItem(QStringLiteral("%1x").arg(zoom), zoom);
    cb_CanvasGrid = makeCheckBox(zoomStrip, "cb_CanvasGrid", "Pixel grid", 104, 2, 92, 17, false);
    connect(cb_CanvasZoom, &QComboBox::activated, this, [this](int index) {
        guarded([&] { setZoom(cb_CanvasZoom->itemData(index).toInt()); });
    });
    connect(cb_CanvasGrid, &QCheckBox::toggled, this, [this](bool on) {
        for (PictureLayer* layer : pictureLayers_)
            layer->setGrid(on);
    });
    // The zoom keys work wherever the focus is while the page shows.
    const auto zoomKey = [&](const QKeySequence& key, std::function<int()> zoom) {
        auto* shortcut = new QShortcut(key, &page);
        shortcut->setContext(Qt::WindowShortcut);
        connect(shortcut, &QShortcut::activated, this, [this, zoom] { guarded([&] { setZoom(zoom()); }); });
    };
    zoomKey(QKeySequence::ZoomIn, [this] { return ZoomIn(view_.zoom); });
    zoomKey(QKeySequence(Qt::CTRL | Qt::Key_Equal), [this] { return ZoomIn(view_.zoom); });
    zoomKey(QKeySequence::ZoomOut, [this] { return ZoomOut(view_.zoom); });
    zoomKey(QKeySequence(Qt::CTRL | Qt::Key_0), [] { return 1; });

    setCursorPos = [](QPoint at) { QCursor::setPos(at); };
    edgeScroll_ = new QTimer(this);
    edgeScroll_->setInterval(30);
    connect(edgeScroll_, &QTimer::timeout, this, [this] {
        guarded([&] {
            const QPoint step = edgeStep();
            if (!leftButtonBusy() || step.isNull()) {
                edgeScroll_->stop();
                return;
            }
            scrollTo(view_.scrollX + step.x(), view_.scrollY + step.y());
            const PicturePoint at = view_.toPicture(pointer_.x(), pointer_.y());
            Image2MouseMove(at.x, at.y, QApplication::keyboardModifiers());
        });
    });

    // The overlay reports view pixels; the canvas works in picture pixels.
    connect(Image2, &ImageControl::mouseDown, this, [this](int x, int y, Qt::MouseButton button, Qt::KeyboardModifiers) {
        guarded([&] {
            if (startPan(QPoint(x, y), button))
                return;
            pointer_ = QPoint(x, y);
            const PicturePoint at = view_.toPicture(x, y);
            Image2MouseDown(at.x, at.y, button);
        });
    });
    connect(Image2, &ImageControl::mouseMove, this, [this](int x, int y, Qt::MouseButtons, Qt::KeyboardModifiers modifiers) {
        guarded([&] {
            if (panButton_ != Qt::NoButton) {
                const QPoint moved = QPoint(x, y) - panFrom_;
                scrollTo(panScroll_.x() - moved.x(), panScroll_.y() - moved.y());
                panFrom_ = QPoint(x, y);
                panScroll_ = QPoint(view_.scrollX, view_.scrollY);
            }
            pointer_ = QPoint(x, y);
            const PicturePoint at = view_.toPicture(x, y);
            Image2MouseMove(at.x, at.y, modifiers);
            followPointerPastEdge();
        });
    });
    connect(Image2, &ImageControl::mouseUp, this, [this](int x, int y, Qt::MouseButton button, Qt::KeyboardModifiers modifiers) {
        guarded([&] {
            if (panButton_ != Qt::NoButton && button == panButton_) {
                panButton_ = Qt::NoButton;
                showPanCursor();
                return;
            }
            pointer_ = QPoint(x, y);
            const PicturePoint at = view_.toPicture(x, y);
            Image2MouseUp(at.x, at.y, button, modifiers);
            followPointerPastEdge();
        });
    });
}

PictureLayer* DesignerCanvas::addPictureLayer(const QString& name)
{
    auto* layer = new PictureLayer(viewport(), name, Image1->geometry());
    layer->stackUnder(Image2);
    layer->setView(view_);
    layer->setGrid(cb_CanvasGrid->isChecked());
    pictureLayers_.push_back(layer);
    return layer;
}

void DesignerCanvas::ShowPicture(const QImage& image)
{
    Image1->setPicture(image);
    updateScrollBars();
    showView(false, true);
}

void DesignerCanvas::ShowBitmap(bool visible) { Image1->showPicture(visible); }

CanvasExtent DesignerCanvas::extent() const
{
    const BitmapView picture = page_.pictureView();
    return ExtentFor(picture.width, picture.height);
}

QSize DesignerCanvas::viewSize() const
{
    // A scroll bar takes its room from the view, which may make the other one needed too.
    const CanvasExtent area = extent();
    const QSize whole = contentsRect().size();
    const int zoomedWidth = area.width * view_.zoom, zoomedHeight = area.height * view_.zoom;
    const int barHeight = horizontalScrollBar()->sizeHint().height(), barWidth = verticalScrollBar()->sizeHint().width();
    bool across = zoomedWidth > whole.width(), down = zoomedHeight > whole.height();
    down = down || (across && zoomedHeight > whole.height() - barHeight);
    across = across || (down && zoomedWidth > whole.width() - barWidth);
    return QSize(whole.width() - (down ? barWidth : 0), whole.height() - (across ? barHeight : 0));
}

void DesignerCanvas::updateScrollBars()
{
    // The bars are shown or hidden here and now, so the ranges below hold for the view as it is laid out.
    const QSize whole = contentsRect().size(), shown = viewSize();
    setHorizontalScrollBarPolicy(shown.height() < whole.height() ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(shown.width() < whole.width() ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    const CanvasExtent area = extent();
    horizontalScrollBar()->setRange(0, ScrollLimit(area.width, view_.zoom, shown.width()));
    horizontalScrollBar()->setPageStep(std::max(1, shown.width()));
    verticalScrollBar()->setRange(0, ScrollLimit(area.height, view_.zoom, shown.height()));
    verticalScrollBar()->setPageStep(std::max(1, shown.height()));
}

void DesignerCanvas::showView(bool redraw, bool newPicture)
{
    const CanvasView shown{view_.zoom, horizontalScrollBar()->value(), verticalScrollBar()->value()};
    const bool moved = !(shown == view_);
    view_ = shown;
    for (PictureLayer* layer : pictureLayers_)
        layer->setView(view_);
    if (newPicture)
        Image1->showPicture(Image1->pictureVisible());
    if (moved || redraw) {
        ShowSprites();
        if (bvl_select->isVisibleTo(this))
            DrawSelection();
        const SpriteModel& model = page_.model();
        const int selected = model.state.selectedFrame;
        if (page_.interaction.dragging == 1 && selected >= 0 && selected < model.current().frameCount)
            placeMarker(model.frame(selected).x, model.frame(selected).y);
    }
}

void DesignerCanvas::resizeEvent(QResizeEvent*)
{
    const QRect whole = viewport()->rect();
    for (PictureLayer* layer : pictureLayers_)
        layer->setGeometry(whole);
    Image1->showPicture(Image1->pictureVisible());
    Image2->setGeometry(whole);
    const bool resized = Image2->picture().size() != whole.size().expandedTo(QSize(1, 1));
    if (resized)
        Image2->reset(whole.size());
    updateScrollBars();
    if (!settingView_)
        showView(resized);
}

void DesignerCanvas::scrollContentsBy(int, int)
{
    if (!settingView_)
        showView();
}

void DesignerCanvas::setZoom(int zoom)
{
    const QSize shown = viewSize();
    ZoomAbout(zoom, QPoint(shown.width() / 2, shown.height() / 2));
}

void DesignerCanvas::ZoomAbout(int zoom, QPoint viewPoint)
{
    if (!IsZoomStep(zoom))
        return;
    const CanvasView before = view_;
    {
        // The scroll bars come and go with the new extent; the view is shown once, when they have settled.
        settingView_ = true;
        view_.zoom = zoom;
        updateScrollBars();
        const QSize shown = viewSize();
        const CanvasView zoomed = zorp::ZoomAbout(before, zoom, viewPoint.x(), viewPoint.y(), extent(), shown.width(), shown.height());
        horizontalScrollBar()->setValue(zoomed.scrollX);
        verticalScrollBar()->setValue(zoomed.scrollY);
        settingView_ = false;
    }
    showView(true);
    const QSignalBlocker quiet(cb_CanvasZoom);
    cb_CanvasZoom->setCurrentIndex(cb_CanvasZoom->findData(view_.zoom));
}

void DesignerCanvas::scrollTo(int x, int y)
{
    settingView_ = true;
    horizontalScrollBar()->setValue(x);
    verticalScrollBar()->setValue(y);
    settingView_ = false;
    showView();
}

QPoint DesignerCanvas::viewPointOf(int x, int y) const
{
    return QPoint(view_.toViewX(x) + view_.zoom / 2, view_.toViewY(y) + view_.zoom / 2);
}

QPoint DesignerCanvas::pointerAt(int x, int y) const
{
    const PicturePoint under = view_.toPicture(pointer_.x(), pointer_.y());
    if (under.x == x && under.y == y)
        return pointer_;
    return QPoint(view_.toViewX(x), view_.toViewY(y));
}

void DesignerCanvas::wheelEvent(QWheelEvent* event)
{
    const QPoint turned = event->angleDelta();
    if (event->modifiers().testFlag(Qt::ControlModifier)) {  // a notch zooms one step about the pointer
        wheelZoom_ += turned.y();
        const QPoint at = event->position().toPoint();
        for (; wheelZoom_ >= 120; wheelZoom_ -= 120)
            ZoomAbout(ZoomIn(view_.zoom), at);
        for (; wheelZoom_ <= -120; wheelZoom_ += 120)
            ZoomAbout(ZoomOut(view_.zoom), at);
        event->accept();
        return;
    }
    // The wheel scrolls down and up, Shift+wheel (or a sideways wheel) right and left, by the usual lines a notch.
    const bool sideways = event->modifiers().testFlag(Qt::ShiftModifier);
    wheelScroll_ += sideways ? QPoint(turned.y() + turned.x(), 0) : turned;
    const int line = horizontalScrollBar()->singleStep() * QApplication::wheelScrollLines();
    const int dx = wheelScroll_.x() * line / 120, dy = wheelScroll_.y() * line / 120;
    wheelScroll_ -= QPoint(dx * 120 / line, dy * 120 / line);
    if (dx != 0 || dy != 0)
        scrollTo(view_.scrollX - dx, view_.scrollY - dy);
    event->accept();
}

QPoint DesignerCanvas::edgeStep() const
{
    // As far past the edge as the pointer is, within 4 .. 64 screen pixels a tick.
    const auto step = [](int at, int size) {
        const int past = at < 0 ? at : at >= size ? at - size + 1 : 0;
        return past == 0 ? 0 : std::clamp(std::abs(past), 4, 64) * (past < 0 ? -1 : 1);
    };
    const QSize shown = viewport()->size();
    QPoint toward(step(pointer_.x(), shown.width()), step(pointer_.y(), shown.height()));
    // only where there is somewhere to scroll
    if ((toward.x() < 0 && view_.scrollX == 0) || (toward.x() > 0 && view_.scrollX >= horizontalScrollBar()->maximum()))
        toward.setX(0);
    if ((toward.y() < 0 && view_.scrollY == 0) || (toward.y() > 0 && view_.scrollY >= verticalScrollBar()->maximum()))
        toward.setY(0);
    return toward;
}

void DesignerCanvas::followPointerPastEdge()
{
    if (leftButtonBusy() && !edgeStep().isNull()) {
        if (!edgeScroll_->isActive())
            edgeScroll_->start();
    } else {
        edgeScroll_->stop();
    }
}

bool DesignerCanvas::leftButtonBusy() const
{
    const CanvasInteraction& state = page_.interaction;
    return state.dragging == 1 || state.canvasMode == CanvasMode::CoverDragging ||
           state.canvasMode == CanvasMode::SelectDragging;
}

bool DesignerCanvas::startPan(QPoint at, Qt::MouseButton button)
{
    if (panButton_ != Qt::NoButton || leftButtonBusy())
        return false;
    if (button != Qt::MiddleButton && !(button == Qt::LeftButton && spaceHeld_))
        return false;
    panButton_ = button;
    panFrom_ = at;
    panScroll_ = QPoint(view_.scrollX, view_.scrollY);
    showPanCursor();
    return true;
}

void DesignerCanvas::showPanCursor()
{
    if (panButton_ != Qt::NoButton)
        Image2->setCursor(Qt::ClosedHandCursor);
    else if (spaceHeld_)
        Image2->setCursor(Qt::OpenHandCursor);
    else
        Image2->unsetCursor();
}

void DesignerCanvas::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Space) {  // held: a left drag pans
        if (!event->isAutoRepeat()) {
            spaceHeld_ = true;
            showPanCursor();
        }
        event->accept();
        return;
    }
    QAbstractScrollArea::keyPressEvent(event);
}

void DesignerCanvas::keyReleaseEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Space) {
        if (!event->isAutoRepeat()) {
            spaceHeld_ = false;
            showPanCursor();
        }
        event->accept();
        return;
    }
    QAbstractScrollArea::keyReleaseEvent(event);
}

void DesignerCanvas::focusOutEvent(QFocusEvent* event)
{
    spaceHeld_ = false;  // the release may go elsewhere
    showPanCursor();
    QAbstractScrollArea::focusOutEvent(event);
}

const DigitGlyphs& DesignerCanvas::digitGlyphs()
{
    static const DigitGlyphs glyphs = [] {
        DigitGlyphs made;
        QFont font("MS Sans Serif");
        font.setPixelSize(8);
        font.setStyleStrategy(QFont::NoAntialias);
        const QFontMetrics metrics(font);
        for (int d = 0; d < 10; ++d) {
            const QString text = QString::number(d);
            const int width = std::max(1, metrics.horizontalAdvance(text));
            const int height = std::max(1, metrics.height());
            QImage image(width, height, QImage::Format_RGB32);
            image.fill(Qt::white);
            {
                QPainter painter(&image);
                painter.setFont(font);
                painter.setPen(Qt::black);
                painter.drawText(0, metrics.ascent(), text);
            }
            DigitGlyph& glyph = made[static_cast<size_t>(d)];
            glyph.width = width;
            glyph.height = height;
            glyph.mask.resize(static_cast<size_t>(width * height));
            for (int y = 0; y < height; ++y)
                for (int x = 0; x < width; ++x)
                    glyph.mask[static_cast<size_t>(y * width + x)] = qGray(image.pixel(x, y)) < 128 ? 1 : 0;
        }
        return made;
    }();
    return glyphs;
}

void DesignerCanvas::ShowSprites()
{
    if (!unmatchedMarks_.empty() && !SameWork(marksFor_, page_.session()))
        unmatchedMarks_.clear();
    Image2->redraw([&](PixelView overlay, OverlayInk& ink) {
        RedrawSprites(overlay, page_.model(), digitGlyphs(), view_, ink);
        for (const PicturePoint& point : unmatchedMarks_)
            MarkPixel(overlay, view_, point.x, point.y, UnmatchedMark, &ink);
    });
}

void DesignerCanvas::MarkUnmatched(bool on)
{
    unmatchedMarks_.clear();
    if (on) {
        const Session& work = page_.session();
        const BitmapView picture = page_.pictureView();
        unmatchedMarks_ = UnmatchedPoints(work.model, picture, PictureBackground(picture, work.pictureSettings.background),
                                          work.designer.bc_cbvisible);
        marksFor_ = work;
    }
    ShowSprites();
}

void DesignerCanvas::DrawSelection()
{
    const SelectionRect& r = page_.interaction.selectionRect;
    const ViewRect band = view_.toView(std::min(r.x1, r.x2), std::min(r.y1, r.y2), std::abs(r.x2 - r.x1), std::abs(r.y2 - r.y1));
    bvl_select->setGeometry(band.x, band.y, band.width, band.height);
    bvl_select->raise();
}

void DesignerCanvas::Image2MouseDown(int x, int y, Qt::MouseButton button)
{
    CanvasInteraction& state = page_.interaction;
    if (button == Qt::RightButton && state.canvasMode == CanvasMode::PickColor) {
        page_.toolPanel->LeaveEyedropper();
        return;
    }
    if (button != Qt::LeftButton)
        return;
    switch (state.canvasMode) {
    case CanvasMode::Normal: {  // select the front-most frame under the pointer, and drag it
        const int hit = InArea(page_.model(), x, y);
        // The panel shows the whole frame at once (it holds still once the drag runs), which makes its colour
        // the last used one.
        const bool drags = hit >= 0 && !page_.session().designer.cb_LockMove;
        page_.dragStarting = drags;
        page_.document.edit(Change::Selection | Change::SharedColours, [&](Session& work) {
            work.model.state.selectedFrame = hit;
            if (hit >= 0)
                work.model.state.lastC64Color = work.model.frame(hit).c64Color1;
        });
        page_.dragStarting = false;
        if (drags)
            startDrag(hit, x, y);
        break;
    }
    case CanvasMode::CoverArmed:  // the first corner of the region to cover
    case CanvasMode::SelectArmed:  // the first corner of a selection rectangle
        StartRubberBand(state, x, y);
        DrawSelection();
        bvl_select->show();
        break;
    case CanvasMode::PickColor:       // the pick happens on the release
    case CanvasMode::CoverDragging:   // a rubber band is already being drawn
    case CanvasMode::SelectDragging:
        break;
    }
}

void DesignerCanvas::dropLostDrag()
{
    const SpriteModel& model = page_.model();
    const int selected = model.state.selectedFrame;
    if (page_.interaction.dragging != 1 || (selected >= 0 && selected < model.current().frameCount))
        return;
    // the dragged frame went away under the pointer (deleted from the menu): the drag just ends
    page_.interaction.dragging = 0;
    page_.host.marker()->hide();
    ShowSprites();
}

void DesignerCanvas::Image2MouseMove(int x, int y, Qt::KeyboardModifiers modifiers)
{
    dropLostDrag();
    CanvasInteraction& state = page_.interaction;
    lblCursorX->setText(QString::number(x));
    lblCursorY->setText(QString::number(y));
    if (page_.model().state.selectedFrame != -1)
        page_.ShowSpriteInfo();
    if (state.dragging == 1)
        DragStep(x, y, modifiers.testFlag(Qt::ShiftModifier));
    switch (state.canvasMode) {
    case CanvasMode::PickColor:  // the swatch beside the eyedropper follows the pointer
        showSwatch(page_.toolPanel->shpColorPick, page_.pictureView().pixel(x, y));
        break;
    case CanvasMode::CoverDragging:  // the rubber band follows the pointer
    case CanvasMode::SelectDragging:
        state.selectionRect.x2 = x;
        state.selectionRect.y2 = y;
        DrawSelection();
        break;
    case CanvasMode::Normal:  // the drag above is all a move does
    case CanvasMode::CoverArmed:
    case CanvasMode::SelectArmed:
        break;
    }
}

void DesignerCanvas::Image2MouseUp(int x, int y, Qt::MouseButton button, Qt::KeyboardModifiers modifiers)
{
    dropLostDrag();
    CanvasInteraction& state = page_.interaction;
    // Any button's release ends a drag or a rubber band; only the left button picks a colour.
    if (state.dragging == 1)
        endDrag(x, y, modifiers.testFlag(Qt::ShiftModifier));
    switch (state.canvasMode) {
    case CanvasMode::PickColor:  // pick the bitmap pixel; the mode stays on for the next pick
        if (button == Qt::LeftButton)
            page_.toolPanel->ApplyPickedColor(page_.pictureView().pixel(x, y), true);
        break;
    case CanvasMode::CoverDragging: {  // the region is covered with frames
        bvl_select->hide();
        const SelectionRect r = EndRubberBand(state);
        page_.host.showStatus(QString());  // the mode has ended, even if the cover below is refused
        page_.CoverRegion(r.x1, r.y1, r.x2, r.y2);
        break;
    }
    case CanvasMode::SelectDragging: {  // the frames inside are multi-selected; ready for the next rectangle
        const SelectionRect r = EndRubberBand(state);
        page_.SelCheckRegion(r.x1, r.y1, r.x2, r.y2);
        DrawSelection();
        break;
    }
    case CanvasMode::Normal:  // the drag's end above is all a release does
    case CanvasMode::CoverArmed:
    case CanvasMode::SelectArmed:
        break;
    }
}

void DesignerCanvas::startDrag(int frameNumber, int x, int y)
{
    CanvasInteraction& state = page_.interaction;
    const DesignSprite& frame = page_.model().frame(frameNumber);
    const QPoint screen = Image2->mapToGlobal(pointerAt(x, y));
    state.savedCursorPos = ScreenPoint{screen.x(), screen.y()};
    state.grabOffsetX = x - frame.x;
    state.grabOffsetY = y - frame.y;
    dragFromX_ = frame.x;
    dragFromY_ = frame.y;
    QWidget* marker = page_.host.marker();
    // The marker paints nothing of its own; a red child fills it.
    auto* fill = marker->findChild<QWidget*>("dragMarkerFill");
    if (!fill) {
        fill = new QWidget(marker);
        fill->setObjectName("dragMarkerFill");
        QPalette red = fill->palette();
        red.setColor(QPalette::Window, Qt::red);
        fill->setPalette(red);
        fill->setAutoFillBackground(true);
        marker->setAttribute(Qt::WA_TransparentForMouseEvents);
        fill->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    placeMarker(frame.x, frame.y);
    marker->show();
    marker->raise();
    state.dragging = 1;
}

bool DesignerCanvas::DragStep(int x, int y, bool shiftHeld)
{
    SpriteModel& model = page_.model();
    CanvasInteraction& state = page_.interaction;
    const int cx = x - state.grabOffsetX, cy = y - state.grabOffsetY;
    const bool refuseOverlap = shiftHeld || page_.session().designer.cb_Collision;
    const BitmapView picture = page_.pictureView();
    if (!DragStepAccepted(model, cx, cy, refuseOverlap, picture.width, picture.height)) {
        setCursorPos(QPoint(state.savedCursorPos.x, state.savedCursorPos.y));
        return false;
    }
    const QPoint screen = Image2->mapToGlobal(pointerAt(x, y));
    state.savedCursorPos = ScreenPoint{screen.x(), screen.y()};
    placeMarker(cx, cy);
    page_.document.edit(Change::Frames, [&](Session& work) {
        DesignSprite& frame = work.model.frame(work.model.state.selectedFrame);
        frame.x = cx;
        frame.y = cy;
    });
    return true;
}

void DesignerCanvas::endDrag(int x, int y, bool shiftHeld)
{
    SpriteModel& model = page_.model();
    CanvasInteraction& state = page_.interaction;
    state.dragging = 0;
    page_.host.marker()->hide();
    // Where the pointer could not be put back, a release beyond the last accepted step keeps that step.
    const int cx = x - state.grabOffsetX, cy = y - state.grabOffsetY;
    const bool refuseOverlap = shiftHeld || page_.session().designer.cb_Collision;
    const BitmapView picture = page_.pictureView();
    const bool accepted = DragStepAccepted(model, cx, cy, refuseOverlap, picture.width, picture.height);
    const int selected = model.state.selectedFrame;
    const DesignSprite& frame = model.frame(selected);
    // bringing to front alone is no step (the pointer's pick order is no change of the work)
    if ((accepted ? cx : frame.x) != dragFromX_ || (accepted ? cy : frame.y) != dragFromY_)
        NameStep(QStringLiteral("Move sprite %1").arg(selected));
    // The panel shows where the frame came to rest, before the pointer moves on.
    page_.document.edit(Change::Frames | Change::SharedColours, [&](Session& work) {
        DesignSprite& rested = work.model.frame(selected);
        if (accepted) {
            rested.x = cx;
            rested.y = cy;
        }
        ChangeOrder(work.model, selected);
        work.model.state.lastC64Color = work.model.frame(selected).c64Color1;
    });
}

void DesignerCanvas::placeMarker(int cx, int cy)
{
    // The frame's zoomed area, as far as the view shows it.
    QWidget* marker = page_.host.marker();
    const ViewRect area = view_.toView(cx, cy, SpriteWidth, SpriteHeight);
    const QRect shown = QRect(area.x, area.y, area.width, area.height) & Image2->rect();
    marker->setGeometry(QRect(Image2->mapTo(marker->parentWidget(), shown.topLeft()), shown.size()));
    if (auto* fill = marker->findChild<QWidget*>("dragMarkerFill"))
        fill->setGeometry(0, 0, shown.width(), shown.height());
}

}  // namespace zorp
