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

#include <QCursor>
#include <QFontMetrics>
#include <QFrame>
#include <QLabel>
#include <QPainter>

namespace zorp {

DesignerCanvas::DesignerCanvas(DesignerPage& page, QWidget* parent) : QWidget(parent), page_(page)
{
    setObjectName("DesignerCanvas");
    Image1 = new ImageControl(this, "Image1", QRect(0, 0, CanvasSize, CanvasSize));
    Image2 = new ImageControl(this, "Image2", QRect(0, 0, CanvasSize, CanvasSize));
    Image2->setTransparentColor(White);
    Image2->picture();
    bvl_select = new QFrame(this);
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

    setCursorPos = [](QPoint at) { QCursor::setPos(at); };

    connect(Image2, &ImageControl::mouseDown, this, [this](int x, int y, Qt::MouseButton button, Qt::KeyboardModifiers) {
        guarded([&] { Image2MouseDown(x, y, button); });
    });
    connect(Image2, &ImageControl::mouseMove, this, [this](int x, int y, Qt::MouseButtons, Qt::KeyboardModifiers modifiers) {
        guarded([&] { Image2MouseMove(x, y, modifiers); });
    });
    connect(Image2, &ImageControl::mouseUp, this, [this](int x, int y, Qt::MouseButton button, Qt::KeyboardModifiers modifiers) {
        guarded([&] { Image2MouseUp(x, y, button, modifiers); });
    });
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
    PixelView overlay = Image2->canvas().pixels();
    zorp::ShowSprites(overlay, page_.model(), digitGlyphs());
    if (!unmatchedMarks_.empty() && !SameWork(marksFor_, page_.session()))
        unmatchedMarks_.clear();
    for (const PicturePoint& point : unmatchedMarks_)
        overlay.setPc(point.x, point.y, UnmatchedMark);
    Image2->update();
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
    bvl_select->setGeometry(std::min(r.x1, r.x2), std::min(r.y1, r.y2), std::abs(r.x2 - r.x1), std::abs(r.y2 - r.y1));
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
    const QPoint screen = Image2->mapToGlobal(QPoint(x, y));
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
        fill->setGeometry(0, 0, SpriteWidth, SpriteHeight);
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
    if (!DragStepAccepted(model, cx, cy, refuseOverlap)) {
        setCursorPos(QPoint(state.savedCursorPos.x, state.savedCursorPos.y));
        return false;
    }
    const QPoint screen = Image2->mapToGlobal(QPoint(x, y));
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
    const bool accepted = DragStepAccepted(model, cx, cy, refuseOverlap);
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
    QWidget* marker = page_.host.marker();
    const QPoint at = Image2->mapTo(marker->parentWidget(), QPoint(cx, cy));
    marker->setGeometry(at.x(), at.y(), SpriteWidth, SpriteHeight);
}

}  // namespace zorp
