// The "Edit" menu's undo and redo, and where the window's steps begin and end. A step ends when the handling of
// a user's input is over and no mouse button is held (so one drag or one zoom-editor stroke, from press to
// release, is one step); pages only name the step they are making ("Move sprite 3"). Typing into one box is one
// step until the user turns to something else.
#pragma once
#include "document/Document.h"
#include <QObject>
#include <QString>
#include <functional>

class QAction;
class QEvent;
class QMenu;
class QMenuBar;
class QWidget;

namespace zorp {

class UndoController : public QObject {
public:
    // `document` holds the work and its steps; the pages hear from it what an undo or a redo changed.
    UndoController(QObject* parent, Document& document);
    ~UndoController() override;

    // Adds the "Edit" menu to the bar (where the caller puts it).
    QMenu* buildMenu(QMenuBar* bar);

    // Every menu entry below `root` names the step it makes with its caption.
    void nameActionsOf(QObject* root);
    // The name of the step in progress; the first name given since the last step wins.
    void name(const QString& what);
    // The step in progress is one press of a run of key presses in `source` (the arrow keys on the canvas): like
    // typing on in one box, it folds into the last step when that was a press of the same run with the same name.
    // `fresh` starts a new run.
    void continueRun(QWidget* source, bool fresh);
    // The caption of the button or menu entry that made the step: used when its handler names no step.
    void nameByCaption(const QString& what);
    // Ends the step in progress: records what changed since the last step. Returns whether a step was recorded.
    bool commit();

    void Undo1Click();
    void Redo1Click();

    // A new or opened project: the history starts afresh from the session.
    void reset();

    History& history() { return document_.history(); }
    QAction* undoAction() const { return undo_; }
    QAction* redoAction() const { return redo_; }

    // Called by the application object when the handling of an input event is over.
    void inputHandled(QObject* receiver, QEvent* event);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void updateActions();
    QString fallbackName() const;

    Document& document_;
    QString captionName_;
    Qt::MouseButtons held_;  // the buttons held, as the mouse events say
    QWidget* typingIn_ = nullptr;  // the box the last step was typed into
    QWidget* stepTypedIn_ = nullptr;  // the box the step in progress is being typed into
    QAction* undo_ = nullptr;
    QAction* redo_ = nullptr;
};

// The controller of the program's window, for the application object and for pages naming their steps.
UndoController* undoController();
void setUndoController(UndoController* controller);
// Names the step in progress, when there is a window to record it.
void NameStep(const QString& what);

}  // namespace zorp
