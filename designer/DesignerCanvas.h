// The designer canvas: the bitmap (Image1), the frame overlay (Image2, white transparent, receives every mouse
// event), the rubber band, the drag of a frame with the red marker, and the "Cursor position" read-out.
#pragma once
#include "designer/CanvasModel.h"
#include "document/Session.h"
#include "model/Unmatched.h"
#include "widgets/ImageControl.h"
#include <QPoint>
#include <QWidget>
#include <functional>

class QFrame;
class QLabel;

namespace zorp {

class DesignerPage;

constexpr PcColor UnmatchedMark = 0xFF00FF;  // magenta: a pixel the store left out

class DesignerCanvas : public QWidget {
public:
    DesignerCanvas(DesignerPage& page, QWidget* parent);

    ImageControl* Image1 = nullptr;  // the loaded picture
    ImageControl* Image2 = nullptr;  // the frames; receives every mouse event
    QFrame* bvl_select = nullptr;    // rubber band
    QLabel* lblCursorX = nullptr;    // "Cursor position" "X:"
    QLabel* lblCursorY = nullptr;    // "Y:"

    // Puts the mouse pointer back after a refused drag step (screen coordinates); tests replace it.
    std::function<void(QPoint)> setCursorPos;

    void ShowSprites();  // white, then every visible frame in index order, then the unmatched-pixel marks

    // "Show unmatched pixels": marks the pixels of the current object's frames that are neither the picture's
    // background nor matched by a rule, as the work is now; the marks go at the next change of the work.
    void MarkUnmatched(bool on);
    const std::vector<PicturePoint>& unmatchedMarks() const { return unmatchedMarks_; }
    void DrawSelection();

    void Image2MouseDown(int x, int y, Qt::MouseButton button);
    void Image2MouseMove(int x, int y, Qt::KeyboardModifiers modifiers);
    void Image2MouseUp(int x, int y, Qt::MouseButton button, Qt::KeyboardModifiers modifiers = {});

    // One pointer move of a drag; true when the step was accepted (frame and marker moved, zoom redrawn).
    bool DragStep(int x, int y, bool shiftHeld);

    // The digits of the frame numbers, rendered once in the overlay's 8-pixel font.
    static const DigitGlyphs& digitGlyphs();

private:
    DesignerPage& page_;
    std::vector<PicturePoint> unmatchedMarks_;
    Session marksFor_;  // the work the marks were made for

    void startDrag(int frameNumber, int x, int y);
    int dragFromX_ = 0;  // where the dragged frame was when the drag began
    int dragFromY_ = 0;
    void endDrag(int x, int y, bool shiftHeld);
    void dropLostDrag();
    void placeMarker(int cx, int cy);
};

}  // namespace zorp
