#include "designer/FrameKeys.h"

#include "designer/DesignerCanvas.h"
#include "designer/DesignerPage.h"
#include "designer/FrameNudge.h"
#include "document/Document.h"
#include "model/FramePlace.h"
#include "widgets/Guarded.h"
#include "widgets/UndoController.h"

#include <QKeyEvent>

namespace zorp {

FrameKeys::FrameKeys(DesignerPage& page) : QObject(&page), page_(page), canvas_(page.canvas)
{
    setObjectName("FrameKeys");
    if ((page.canvas->focusPolicy() & Qt::ClickFocus) == 0)
        page.canvas->setFocusPolicy(Qt::ClickFocus);
    page.canvas->installEventFilter(this);
}

bool FrameKeys::eventFilter(QObject* watched, QEvent* event)
{
    // (the page may be going away while the canvas still hears events: only a key press reaches the page)
    if (event->type() == QEvent::KeyPress && watched == canvas_) {
        bool used = false;
        guarded([&] { used = keyPress(*static_cast<QKeyEvent*>(event)); });
        if (used)
            return true;
    }
    return QObject::eventFilter(watched, event);
}

bool FrameKeys::keyPress(const QKeyEvent& key)
{
    const Qt::KeyboardModifiers modifiers = key.modifiers() & ~Qt::KeypadModifier;
    if (modifiers != Qt::NoModifier && modifiers != Qt::ShiftModifier)
        return false;
    const int step = modifiers == Qt::ShiftModifier ? 8 : 1;
    int dx = 0, dy = 0;
    switch (key.key()) {
    case Qt::Key_Left: dx = -step; break;
    case Qt::Key_Right: dx = step; break;
    case Qt::Key_Up: dy = -step; break;
    case Qt::Key_Down: dy = step; break;
    default: return false;
    }
    // No frame moves while a drag or a rubber band holds the mouse.
    if (page_.interaction.dragging == 1)
        return true;
    const Session& work = page_.session();
    const std::vector<int> frames = NudgedFrames(work.model);
    if (frames.empty())
        return false;  // nothing to move: the key is the canvas's own
    NudgeRules rules;
    rules.maxX = MaxFrameX(page_.picture().width());
    rules.maxY = MaxFrameY(page_.picture().height());
    rules.lockMove = work.designer.cb_LockMove;
    rules.refuseOverlap = work.designer.cb_Collision;
    SpriteModel moved = work.model;
    if (!NudgeFrames(moved, frames, dx, dy, rules))
        return true;
    if (UndoController* undo = undoController()) {
        // the presses that follow on the same frames fold into this press's step
        undo->continueRun(canvas_, frames != runFrames_);
        undo->name(frames.size() == 1 ? QStringLiteral("Move sprite %1").arg(frames.front())
                                      : QStringLiteral("Move %1 sprites").arg(frames.size()));
    }
    runFrames_ = frames;
    page_.document.edit(Change::Frames, [&](Session& session) {
        for (int i : frames)
            session.model.frame(i) = moved.frame(i);
    });
    return true;
}

}  // namespace zorp
