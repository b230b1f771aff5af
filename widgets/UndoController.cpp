/*
 * Turns the stream of user input into undo steps. An application-wide event filter sees input
 * before its receiver and notes a possible step name or the box being typed in; the handlers then
 * change the session; after that inputHandled calls commit, which picks a name and records the
 * difference. Two box pointers decide whether typing extends the last step: one belongs to the
 * step in progress, the other to the last recorded one. The order filter, handler, commit has to
 * hold for names to land on the right step.
 */
#include "widgets/UndoController.h"

#include "widgets/Guarded.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QSpinBox>

namespace zorp {

namespace {

UndoController* current = nullptr;

bool IsTypingBox(const QWidget* widget)
{
    return qobject_cast<const QLineEdit*>(widget) || qobject_cast<const QComboBox*>(widget) ||
           qobject_cast<const QAbstractSpinBox*>(widget);
}

// The box a key goes to (a line edit inside a combo box or a spin box counts as that box).
QWidget* TypingBoxOf(QObject* receiver)
{
    auto* widget = qobject_cast<QWidget*>(receiver);
    // Climbs to the outer box, because BoxCaption looks for labels among siblings and an inner
    // line edit has the spin box as its parent.
    for (QWidget* w = widget; w; w = w->parentWidget()) {
        if (qobject_cast<QComboBox*>(w) || qobject_cast<QAbstractSpinBox*>(w))
            return w;
    }
    return IsTypingBox(widget) ? widget : nullptr;
}

QString Plain(QString caption) { return caption.remove(QLatin1Char('&')).trimmed(); }

// The caption of a box: the nearest label left of it on its row ("Pos X").
QString BoxCaption(const QWidget* box)
{
    const QWidget* parent = box->parentWidget();
    if (!parent)
        return {};
    const QRect at = box->geometry();
    const QLabel* nearest = nullptr;
    for (const QLabel* label : parent->findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) {
        const QRect r = label->geometry();
        // Both rectangles are in the parent's coordinates. With the box's left edge at 60, a label
        // ending at 62 still counts as left of it and one ending at 63 does not; any vertical
        // overlap counts as the same row.
        if (label->text().trimmed().isEmpty() || r.right() > at.left() + 2 || r.bottom() < at.top() || r.top() > at.bottom())
            continue;
        if (!nearest || r.right() > nearest->geometry().right())
            nearest = label;
    }
    if (!nearest)
        return {};
    QString caption = Plain(nearest->text());
    while (caption.endsWith(QLatin1Char(':')))
        caption.chop(1);
    return caption.trimmed();
}

// True for the redo keys too, since an edit box would take those for its own text as well.
bool IsUndoKey(const QKeyEvent* key)
{
    const QKeyCombination combination = key->keyCombination();
    const QKeySequence pressed(combination);
    return pressed.matches(QKeySequence(QKeySequence::Undo)) == QKeySequence::ExactMatch ||
           pressed.matches(QKeySequence(Qt::CTRL | Qt::Key_Y)) == QKeySequence::ExactMatch ||
           pressed.matches(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)) == QKeySequence::ExactMatch;
}

}  // namespace

UndoController* undoController() { return current; }
void setUndoController(UndoController* controller) { current = controller; }

void NameStep(const QString& what)
{
    if (current)
        current->name(what);
}

UndoController::UndoController(QObject* parent, Document& document) : QObject(parent), document_(document)
{
    setObjectName("UndoController");
    qApp->installEventFilter(this);
    setUndoController(this);
}

UndoController::~UndoController()
{
    if (current == this)
        setUndoController(nullptr);
}

QMenu* UndoController::buildMenu(QMenuBar* bar)
{
    QMenu* edit = bar->addMenu("Edit");
    edit->setObjectName("Edit1");
    undo_ = edit->addAction("Undo");
    undo_->setObjectName("Undo1");
    undo_->setShortcut(QKeySequence::Undo);
    connect(undo_, &QAction::triggered, this, [this] { guarded([this] { Undo1Click(); }); });
    redo_ = edit->addAction("Redo");
    redo_->setObjectName("Redo1");
    redo_->setShortcuts({QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)});
    connect(redo_, &QAction::triggered, this, [this] { guarded([this] { Redo1Click(); }); });
    updateActions();
    return edit;
}

void UndoController::nameActionsOf(QObject* root)
{
    for (QAction* action : root->findChildren<QAction*>()) {
        // Undo and redo must exist by now to be left out, so buildMenu comes first; entries that
        // open a submenu make no step.
        if (action == undo_ || action == redo_ || action->menu())
            continue;
        connect(action, &QAction::triggered, this, [this, action] { nameByCaption(Plain(action->text())); });
    }
}

void UndoController::name(const QString& what) { document_.nameStep(what.toStdString()); }

void UndoController::continueRun(QWidget* source, bool fresh)
{
    if (fresh)
        typingIn_ = nullptr;
    stepTypedIn_ = source;
}

void UndoController::nameByCaption(const QString& what)
{
    // One input can offer a caption more than once, from the filter and from the triggered action;
    // the first stays until commit clears it.
    if (captionName_.isEmpty())
        captionName_ = what;
}

QString UndoController::fallbackName() const
{
    return QString::fromStdString(DescribeChange(document_.history().recorded(), document_.session()));
}

bool UndoController::commit()
{
    bool recorded = false;
    if (document_.changedSinceStep()) {
        // Names in falling order of preference: the one a page gave, the button or menu caption,
        // "Edit Pos X" from the box's label, then a description of the difference.
        QString what = QString::fromStdString(document_.pendingName());
        if (what.isEmpty())
            what = captionName_;
        if (what.isEmpty() && stepTypedIn_)
            if (const QString caption = BoxCaption(stepTypedIn_); !caption.isEmpty())
                what = QStringLiteral("Edit %1").arg(caption);
        if (what.isEmpty())
            what = fallbackName();
        // Typing on in the same box extends its step.
        const bool typingOn = stepTypedIn_ && stepTypedIn_ == typingIn_ && document_.canUndo() && !document_.canRedo() &&
                              document_.undoName() == what.toStdString();
        // Typing 12 into one box: the 1 records a step, the 2 finds the same box and name and
        // extends it. An undo in between, a redo still open or a mouse press makes a new step
        // instead.
        recorded = document_.commit(what.toStdString(), typingOn);
        // Updated only when something changed, so a cursor key in the box does not break the run.
        typingIn_ = stepTypedIn_;
    } else {
        document_.commit(std::string());  // drops the name of a step that changed nothing
    }
    captionName_.clear();
    stepTypedIn_ = nullptr;
    updateActions();
    return recorded;
}

void UndoController::Undo1Click()
{
    // Changes not yet recorded become a step of their own, which is then the one undone.
    commit();
    if (!document_.undo())
        return;
    // Typing after this must not extend a step from before it.
    typingIn_ = nullptr;
    document_.absorb();
    updateActions();
}

void UndoController::Redo1Click()
{
    commit();
    if (!document_.redo())
        return;
    typingIn_ = nullptr;
    document_.absorb();
    updateActions();
}

void UndoController::reset()
{
    document_.resetHistory();
    captionName_.clear();
    typingIn_ = stepTypedIn_ = nullptr;
    updateActions();
}

void UndoController::updateActions()
{
    // Nothing to update before buildMenu, which creates both actions before its own call here.
    if (!undo_)
        return;
    undo_->setEnabled(document_.canUndo());
    undo_->setText(document_.canUndo() ? QStringLiteral("Undo %1").arg(QString::fromStdString(document_.undoName()))
                                       : QStringLiteral("Undo"));
    redo_->setEnabled(document_.canRedo());
    redo_->setText(document_.canRedo() ? QStringLiteral("Redo %1").arg(QString::fromStdString(document_.redoName()))
                                       : QStringLiteral("Redo"));
}

bool UndoController::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::ShortcutOverride: {
        // The edit boxes' own undo of their text gives way to the work's undo.
        auto* key = static_cast<QKeyEvent*>(event);
        // An edit box accepts this event to keep the key for itself; swallowing it ignored lets
        // the key go on to the menu shortcut.
        if (IsUndoKey(key) && IsTypingBox(qobject_cast<QWidget*>(watched))) {
            event->ignore();
            return true;
        }
        break;
    }
    case QEvent::MouseButtonPress:
        typingIn_ = nullptr;  // turning to something else ends the typing
        break;
    case QEvent::MouseButtonRelease:
        // Runs before the button's own click handler, so the caption is waiting if that handler
        // names no step.
        if (auto* button = qobject_cast<QAbstractButton*>(watched); button && !button->text().isEmpty())
            nameByCaption(Plain(button->text()));
        else if (auto* menu = qobject_cast<QMenu*>(watched); menu && menu->activeAction())
            nameByCaption(Plain(menu->activeAction()->text()));
        break;
    case QEvent::Shortcut:
        if (auto* action = qobject_cast<QAction*>(watched))
            nameByCaption(Plain(action->text()));
        break;
    case QEvent::KeyPress:
        if (auto* menu = qobject_cast<QMenu*>(watched); menu && menu->activeAction())
            nameByCaption(Plain(menu->activeAction()->text()));
        else if (QWidget* box = TypingBoxOf(watched))
            stepTypedIn_ = box;
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

void UndoController::inputHandled(QObject*, QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
        // On a release, buttons() no longer holds the released one: with left and right down,
        // letting go of left leaves right, and the step goes on.
        held_ = static_cast<QMouseEvent*>(event)->buttons();
        break;
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::Wheel:
    case QEvent::Shortcut:
        break;
    default:
        return;
    }
    // A held button is a drag or a stroke going on: its step ends with the last release.
    if (held_ != Qt::NoButton)
        return;
    commit();
}

}  // namespace zorp
