// The arrow keys on the designer canvas: the selected frame, or every multi-selected one, moves by one pixel, by
// eight (one multicolour byte) with Shift. A run of presses on the same frames is one undo step.
#pragma once
#include <QObject>
#include <vector>

class QKeyEvent;
class QWidget;

namespace zorp {

class DesignerPage;

class FrameKeys : public QObject {
public:
    // Watches the page's canvas, which takes the focus when clicked.
    explicit FrameKeys(DesignerPage& page);

    // One press: true when it was an arrow key for the frames (moved, or refused at an edge, by "Lock Move" or
    // by a frame in the way); with no frame to move the key is left to the canvas.
    bool keyPress(const QKeyEvent& key);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    DesignerPage& page_;
    QWidget* canvas_;
    std::vector<int> runFrames_;  // the frames the last press moved
};

}  // namespace zorp
