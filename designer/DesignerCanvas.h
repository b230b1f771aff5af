// The designer canvas: a zoomed, scrolled view of the whole picture. Its layers fill the view: the bitmap (Image1),
// the frame overlay (Image2, white transparent, receives every mouse event) and the rubber band; the drag of a
// frame shows the red marker, and the "Cursor position" read-out follows the pointer. Every tool works in picture
// pixels: the view maps the pointer once, through `view()`.
#pragma once
#include "designer/CanvasLayers.h"
#include "designer/CanvasModel.h"
#include "document/Session.h"
#include "model/Unmatched.h"
#include <QAbstractScrollArea>
#include <QPoint>
#include <functional>
#include <vector>

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QTimer;

namespace zorp {

class DesignerPage;

constexpr PcColor UnmatchedMark = 0xFF00FF;  // magenta: a pixel the store left out

class DesignerCanvas : public QAbstractScrollArea {
public:
    // The canvas fills the geometry the page gives it; the view is that less the scroll bars it needs.
    DesignerCanvas(DesignerPage& page, QWidget* parent);

    PictureLayer* Image1 = nullptr;  // the loaded picture
    OverlayLayer* Image2 = nullptr;  // the frames; receives every mouse event
    QFrame* bvl_select = nullptr;    // rubber band
    QLabel* lblCursorX = nullptr;    // "Cursor position" "X:"
    QLabel* lblCursorY = nullptr;    // "Y:"
    // "Panel_CanvasZoom", a strip on the page that the page places beside the canvas: the zoom box and the grid.
    QWidget* zoomStrip = nullptr;
    QComboBox* cb_CanvasZoom = nullptr;  // "1x" .. "8x"
    QCheckBox* cb_CanvasGrid = nullptr;  // "Pixel grid", from 4x up

    // Puts the mouse pointer back after a refused drag step (screen coordinates); tests replace it.
    std::function<void(QPoint)> setCursorPos;

    // A picture layer over Image1 and under the frames that follows the view (the reduce preview).
    PictureLayer* addPictureLayer(const QString& name);
    // Shows a new picture; the view keeps its zoom and scrolls over the new extent.
    void ShowPicture(const QImage& image);
    void ShowBitmap(bool visible);  // "Show bitmap"

    // The view: zoom and scroll position. Zooming keeps the picture pixel under the view point where it is
    // (the view's centre when none is given); scrolling stays in range.
    const CanvasView& view() const { return view_; }
    void setZoom(int zoom);
    void ZoomAbout(int zoom, QPoint viewPoint);
    void scrollTo(int x, int y);
    // The view point (in Image2's coordinates) at the centre of picture pixel (x, y).
    QPoint viewPointOf(int x, int y) const;

    void ShowSprites();  // white, then every visible frame in index order, then the unmatched-pixel marks

    // "Show unmatched pixels": marks the pixels of the current object's frames that are neither the picture's
    // background nor matched by a rule, as the work is now; the marks go at the next change of the work.
    void MarkUnmatched(bool on);
    const std::vector<PicturePoint>& unmatchedMarks() const { return unmatchedMarks_; }
    void DrawSelection();

    // The mouse on the canvas, in picture pixels.
    void Image2MouseDown(int x, int y, Qt::MouseButton button);
    void Image2MouseMove(int x, int y, Qt::KeyboardModifiers modifiers);
    void Image2MouseUp(int x, int y, Qt::MouseButton button, Qt::KeyboardModifiers modifiers = {});

    // One pointer move of a drag; true when the step was accepted (frame and marker moved, zoom redrawn).
    bool DragStep(int x, int y, bool shiftHeld);

    // The digits of the frame numbers, rendered once in the overlay's 8-pixel font.
    static const DigitGlyphs& digitGlyphs();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    DesignerPage& page_;
    std::vector<PicturePoint> unmatchedMarks_;
    Session marksFor_;  // the work the marks were made for
    CanvasView view_;
    std::vector<PictureLayer*> pictureLayers_;  // Image1 and the layers added over it
    bool settingView_ = false;                  // a zoom under way: the scroll bars' steps are not shown one by one
    QPoint pointer_;                            // the pointer's last place in the view
    int wheelZoom_ = 0;                         // Ctrl+wheel turned short of a notch
    QPoint wheelScroll_;                        // the wheel turned short of a scroll line

    // Panning with the middle button, or the left one while Space is held.
    bool spaceHeld_ = false;
    Qt::MouseButton panButton_ = Qt::NoButton;  // NoButton: not panning
    QPoint panFrom_;
    QPoint panScroll_;
    bool startPan(QPoint at, Qt::MouseButton button);
    void showPanCursor();

    // A drag or a rubber band held past the view's edge scrolls the view toward the pointer, a step a tick.
    QTimer* edgeScroll_ = nullptr;
    QPoint edgeStep() const;  // the scroll toward the pointer while it is outside the view; none inside
    void followPointerPastEdge();

    CanvasExtent extent() const;
    QSize viewSize() const;  // the canvas less the scroll bars the view needs at its zoom
    void updateScrollBars();
    // The scroll bars' values make the view; every layer follows it, the overlay is drawn again when the view
    // moved or `redraw` asks for it.
    void showView(bool redraw = false, bool newPicture = false);
    bool leftButtonBusy() const;

    void startDrag(int frameNumber, int x, int y);
    int dragFromX_ = 0;  // where the dragged frame was when the drag began
    int dragFromY_ = 0;
    void endDrag(int x, int y, bool shiftHeld);
    void dropLostDrag();
    void placeMarker(int cx, int cy);
    QPoint pointerAt(int x, int y) const;  // where the pointer is over picture pixel (x, y), in the view
};

}  // namespace zorp
