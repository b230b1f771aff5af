// A long seeded run of random user actions on the real main window, checking the model's invariants after each.
// Replay a failure with ZORP_SOAK_SEED=<seed> (and ZORP_SOAK_ACTIONS=<count>).
#include "app/uMain.h"
#include "designer/DesignerCanvas.h"
#include "designer/DesignerPage.h"
#include "support/ScriptedDialogs.h"
#include "support/WindowTestMain.h"
#include "tables/AnimationPanel.h"
#include "tables/TableGeneratorPage.h"
#include "widgets/UndoController.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QMenu>
#include <QSpinBox>
#include <QTableWidget>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>
#include <random>
#include <cstdio>
#include <set>

using namespace zorp;

namespace {

// Draws random actions from a weighted list and performs them on a real TForm1 by clicking, typing
// or emitting the widgets' signals. Soak refers to the test's window and dialogs and owns the
// random generator; choices go through below, so a seed can be played again. The test loop sets
// dialog answers before an action, then commits the undo step and calls brokenInvariant. After
// each round it undoes to the start and redoes to the end, and DifferingParts words the failure
// when a session does not match.
struct Soak {
    TForm1& form;
    ScriptedDialogs& dialogs;
    QTemporaryDir& folder;
    std::mt19937 random;

    // Gives 0 to n - 1, or 0 without drawing a number when n is zero or less. Adding, removing or
    // reordering a draw shifts all later ones, so an old seed then plays a different run.
    int below(int n) { return n <= 0 ? 0 : static_cast<int>(random() % static_cast<unsigned>(n)); }
    template <typename T>
    T* find(const char* name) { return form.findChild<T*>(name); }

    QString randomText()
    {
        // The texts lie at and past usual limits: 15 and 16 stand on both sides of the last C64
        // colour, and 99999999999 does not fit in 32 bits. The 12 passed to below has to match the
        // number of texts.
        static const char* const texts[] = {"0", "1", "7", "15", "16", "-1", "x", "", " 3", "12a", "255", "99999999999"};
        return texts[below(12)];
    }

    void click(const char* name)
    {
        if (auto* button = find<QAbstractButton>(name); button && button->isEnabled())
            button->click();
    }
    void trigger(const char* name)
    {
        if (auto* action = find<QAction>(name))
            action->trigger();
    }
    void type(const char* name)
    {
        if (auto* edit = find<QLineEdit>(name)) {
            // setText by itself sends neither textEdited nor editingFinished, so both follow by
            // hand, as if the user had typed the text and left the box.
            edit->setText(randomText());
            emit edit->textEdited(edit->text());
            emit edit->editingFinished();
        }
    }
    void canvasMouse()
    {
        ImageControl* overlay = form.designer->canvas->Image2;
        // Coordinates run from -10 to 459, so points left of and above the image occur too. Press,
        // move and release are drawn independently, so a move without a press or two presses in a
        // row also reach the designer.
        const int x = below(470) - 10, y = below(470) - 10;
        const Qt::MouseButton button = below(5) == 0 ? Qt::RightButton : Qt::LeftButton;
        const Qt::KeyboardModifiers modifiers = below(3) == 0 ? Qt::ShiftModifier : Qt::NoModifier;
        switch (below(3)) {
        case 0: emit overlay->mouseDown(x, y, button, modifiers); break;
        case 1: emit overlay->mouseMove(x, y, Qt::LeftButton, modifiers); break;
        default: emit overlay->mouseUp(x, y, button, modifiers); break;
        }
    }
    void toggleLayer()
    {
        auto* layers = find<QListWidget>("bc_clbox");
        // The list must hold at least eight entries: item gives null past the end, and the check
        // state is read through the pointer.
        QListWidgetItem* item = layers->item(below(8));
        if (below(2))
            item->setCheckState(item->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
        else
            layers->setCurrentItem(item);
    }
    void store()
    {
        click("Button11");
        if (auto* option = find<QRadioButton>(QString("bc_rgstore_%1").arg(below(4)).toUtf8().constData()))
            option->setChecked(true);
        if (auto* visible = find<QCheckBox>("bc_cbvisible"))
            visible->setChecked(below(2));
        // below(6) is nonzero five times in six, so bc_btnstore is clicked far more often than
        // Button33. The option and the visible box are set first so that they apply to this click.
        click(below(6) ? "bc_btnstore" : "Button33");
    }
    void picture()
    {
        // Sides run from 1 to 460 pixels, so a single pixel is possible. Blocks seven wide and
        // five high choose the colour by exclusive or: at (14, 5) 2 ^ 1 = 3, the green entry.
        QImage image(1 + below(460), 1 + below(460), QImage::Format_RGB32);
        const QRgb colours[4] = {qRgb(255, 0, 0), qRgb(0, 0, 0), qRgb(255, 255, 255), qRgb(0, 128, 0)};
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                image.setPixel(x, y, colours[((x / 7) ^ (y / 5)) & 3]);
        form.designer->SetPicture(image);
        form.designer->BitmapChanged();
    }
    void page() { form.PageControl1->setCurrentIndex(below(form.PageControl1->count())); }

    // Controls of the page being shown (hidden panels and other pages are out of the user's reach).
    template <typename T>
    T* anyShown()
    {
        QList<T*> shown;
        // The test does not show the window, so isVisible would be false throughout. isVisibleTo
        // tells whether a control would appear if the form did, which leaves out hidden panels and
        // the other pages.
        for (T* widget : form.findChildren<T*>())
            if (widget->isVisibleTo(&form) && widget->isEnabled() && !widget->objectName().isEmpty() &&
                !widget->objectName().startsWith("qt_"))  // Qt's own parts (menu bar extension, spin arrows)
                shown << widget;
        return shown.isEmpty() ? nullptr : shown[below(static_cast<int>(shown.size()))];
    }
    void anyButton()
    {
        if (auto* button = anyShown<QAbstractButton>()) {
            // The name is printed before the click, so the last line of a trace tells which button
            // was pressed if the click crashes or hangs.
            if (qEnvironmentVariableIsSet("ZORP_SOAK_TRACE"))
                fprintf(stderr, "  %s\n", qPrintable(button->objectName()));
            button->click();
        }
    }
    void anyEdit()
    {
        if (auto* edit = anyShown<QLineEdit>()) {
            edit->setText(randomText());
            emit edit->textEdited(edit->text());
            emit edit->editingFinished();
        }
    }
    void anyCombo()
    {
        if (auto* combo = anyShown<QComboBox>(); combo && combo->count() > 0) {
            const int index = below(combo->count());
            // setCurrentIndex does not send activated, Qt's signal for a choice made by the user,
            // so it is sent by hand, even when the index stays the same.
            combo->setCurrentIndex(index);
            emit combo->activated(index);
        }
    }
    void anySlider()
    {
        // The + 1 brings the maximum into reach: for a range of 1 to 5, below(5) gives 0 to 4 and
        // so values 1 to 5. One call can move both a slider and a spin box.
        if (auto* slider = anyShown<QAbstractSlider>())
            slider->setValue(slider->minimum() + below(slider->maximum() - slider->minimum() + 1));
        if (auto* spin = anyShown<QSpinBox>())
            spin->setValue(spin->minimum() + below(spin->maximum() - spin->minimum() + 1));
    }
    void anyImageMouse()
    {
        ImageControl* image = anyShown<ImageControl>();
        if (!image)
            return;
        // Points reach from -10 to nine past the width or height, so they fall off every edge.
        // Unlike canvasMouse, this one also sends moves with no button held, as when the mouse
        // passes over an image.
        const int x = below(image->width() + 20) - 10, y = below(image->height() + 20) - 10;
        const Qt::MouseButton button = below(5) == 0 ? Qt::RightButton : Qt::LeftButton;
        const Qt::KeyboardModifiers modifiers = below(3) == 0 ? Qt::ShiftModifier : Qt::NoModifier;
        switch (below(4)) {
        case 0: emit image->mouseDown(x, y, button, modifiers); break;
        case 1: emit image->mouseMove(x, y, Qt::LeftButton, modifiers); break;
        case 2: emit image->mouseMove(x, y, Qt::NoButton, modifiers); break;
        default: emit image->mouseUp(x, y, button, modifiers); break;
        }
    }
    void anyListItem()
    {
        auto* list = anyShown<QListWidget>();
        if (!list || list->count() == 0)
            return;
        QListWidgetItem* item = list->item(below(list->count()));
        if (below(2) && (item->flags() & Qt::ItemIsUserCheckable)) {
            const Qt::CheckState states[3] = {Qt::Unchecked, Qt::PartiallyChecked, Qt::Checked};
            item->setCheckState(states[below((item->flags() & Qt::ItemIsUserTristate) ? 3 : 2)]);
        } else {
            list->setCurrentItem(item);
        }
    }
    void anyTableCell()
    {
        auto* table = anyShown<QTableWidget>();
        if (!table || table->rowCount() == 0 || table->columnCount() == 0)
            return;
        const int row = below(table->rowCount()), column = below(table->columnCount());
        // A cell without content has no item yet; setItem hands the new one to the table, which
        // then owns and deletes it.
        if (!table->item(row, column))
            table->setItem(row, column, new QTableWidgetItem);
        table->item(row, column)->setText(randomText());
    }
    void anyTab()
    {
        if (auto* tabs = anyShown<QTabWidget>())
            tabs->setCurrentIndex(below(tabs->count()));
    }
    void anyMenuEntry()
    {
        QList<QAction*> entries;
        // Separators and entries that open a submenu do no work of their own. The named entries
        // include New, Open and Exit, so an action can replace the whole session in the middle of
        // a round.
        for (QAction* action : form.findChildren<QAction*>())
            if (!action->isSeparator() && !action->menu() && !action->objectName().isEmpty())
                entries << action;
        if (!entries.isEmpty())
            entries[below(static_cast<int>(entries.size()))]->trigger();
    }

    // Every page's controls, weighted towards the canvases and the buttons.
    std::vector<std::pair<const char*, std::function<void()>>> actions()
    {
        // An action listed several times is drawn more often: "button" has 3 of 27 entries, one
        // draw in nine. The lambdas hold this, so the Soak object must outlive the list and stay
        // in place. Changing the list also changes what a given seed plays.
        return {
            {"add sprite", [this] { click("Image4"); }},
            {"delete last sprite", [this] { click("Image5"); }},
            {"type $D025", [this] { type("D025col"); }},
            {"designer canvas mouse", [this] { canvasMouse(); }},
            {"designer canvas mouse", [this] { canvasMouse(); }},
            {"layer", [this] { toggleLayer(); }},
            {"store", [this] { store(); }},
            {"create object", [this] { click("Image8"); }},
            {"delete object", [this] { dialogs.confirmAnswers = {true}; click("Image9"); }},
            {"picture", [this] { picture(); }},
            {"page", [this] { page(); }},
            {"page", [this] { page(); }},
            {"inner page", [this] { anyTab(); }},
            {"timer ticks", [this] { form.Timer1Timer(); form.Timer2Timer(); }},
            {"button", [this] { anyButton(); }},
            {"button", [this] { anyButton(); }},
            {"button", [this] { anyButton(); }},
            {"edit box", [this] { anyEdit(); }},
            {"edit box", [this] { anyEdit(); }},
            {"combo box", [this] { anyCombo(); }},
            {"slider or spin box", [this] { anySlider(); }},
            {"image mouse", [this] { anyImageMouse(); }},
            {"image mouse", [this] { anyImageMouse(); }},
            {"image mouse", [this] { anyImageMouse(); }},
            {"list item", [this] { anyListItem(); }},
            {"grid cell", [this] { anyTableCell(); }},
            {"menu entry", [this] { anyMenuEntry(); }},
        };
    }

    // Empty when the model holds together; otherwise what is broken.
    QString brokenInvariant() const
    {
        const SpriteModel& model = form.model;
        int used = 0;
        for (uint8_t flag : model.bank.slotUsed)
            used += flag ? 1 : 0;
        if (model.bank.freeSlots != 256 - used)
            return QString("freeSlots %1 but %2 slots used").arg(model.bank.freeSlots).arg(used);
        // Shared by all objects, so a slot can be listed once in the whole project; own, made anew
        // below, holds the slots of one object.
        std::set<int> listed;
        for (int o = 0; o < model.state.objectCount; ++o) {
            const SpriteObject& object = model.objects[static_cast<size_t>(o)];
            // The range is tested before the next loop uses frameCount to index frameList. That
            // list has to be the plain sequence 0, 1, 2 and so on.
            if (object.frameCount < 0 || object.frameCount > 250)
                return QString("frameCount %1").arg(object.frameCount);
            for (int i = 0; i < object.frameCount; ++i)
                if (object.frameList[static_cast<size_t>(i)] != i)
                    return QString("frameList[%1] = %2").arg(i).arg(object.frameList[static_cast<size_t>(i)]);
            std::set<int> own;
            for (int i = 0; i < object.slotCount; ++i) {
                const int s = object.slotList[static_cast<size_t>(i)];
                if (!listed.insert(s).second)
                    return QString("slot %1 listed twice").arg(s);
                own.insert(s);
                if (!model.bank.slotUsed[static_cast<size_t>(s)])
                    return QString("listed slot %1 not used").arg(s);
            }
            // A second loop, because own must be complete first: slot 3 may use the data of slot
            // 7, listed later in the same object. Data belonging to another object's slot is
            // refused.
            for (int s : own) {
                const BankSlot& slot = model.slot(s);
                if (slot.dataIndex != s && !own.count(slot.dataIndex))
                    return QString("slot %1 points at data of slot %2").arg(s).arg(slot.dataIndex);
                for (int c : {slot.c64Color1, slot.c64Color2, slot.c64Color3})
                    if (c < 0 || c > 15)
                        return QString("slot %1 has C64 colour %2").arg(s).arg(c);
            }
        }
        // every other object keeps exactly its own frames; every step names an object
        for (int o = 0; o < MaxObjects; ++o) {
            // The current object's frames are reached through model.frame, so its entry here must
            // be empty, as must those past objectCount. With three objects and currentObject 1,
            // entries 0 and 2 hold their frames and the others none.
            const size_t kept = model.otherFrames[static_cast<size_t>(o)].size();
            const size_t expected = o < model.state.objectCount && o != model.state.currentObject
                                        ? static_cast<size_t>(model.objects[static_cast<size_t>(o)].frameCount)
                                        : 0;
            if (kept != expected)
                return QString("object %1 keeps %2 frames, expected %3").arg(o + 1).arg(kept).arg(expected);
        }
        for (const SequenceStep& step : form.session.sequence.steps)
            if (step.object < 0 || step.object >= model.state.objectCount || step.delay < 1 || step.delay > 255)
                return QString("step of object %1, delay %2").arg(step.object + 1).arg(step.delay);
        // the animation never indexes outside a table it runs along
        const AnimationPanel& animation = *form.tableGenerator->animation;
        const std::pair<const QComboBox*, const SquarePositions*> axes[2] = {{animation.fg_srcX, &animation.state.posX},
                                                                            {animation.fg_srcY, &animation.state.posY}};
        for (const auto& [box, positions] : axes) {
            const int source = animation.SourceOf(box);
            if (source < 0 || source >= TableCount)
                continue;
            const int length = form.tableGenerator->tables[static_cast<size_t>(source)].length;
            // A table without a length is bounded by TableCapacity instead. With a length of 200
            // the last position allowed is 199.
            const int limit = length > 0 ? length : TableCapacity;
            for (int position : *positions)
                if (position < 0 || position >= limit)
                    return QString("%1 position %2 outside table %3 of length %4")
                        .arg(box->objectName()).arg(position).arg(source + 1).arg(length);
        }
        const SpriteObject& current = model.current();
        // model.frame reaches the current object's frames, so their colours are checked here; the
        // frames of other objects are checked above by their number.
        for (int i = 0; i < current.frameCount; ++i) {
            const DesignSprite& frame = model.frame(i);
            for (int c : {frame.c64Color1, frame.c64Color2, frame.c64Color3})
                if (c < 0 || c > 15)
                    return QString("frame %1 has C64 colour %2").arg(i).arg(c);
        }
        return {};
    }
};

}  // namespace

// Which parts of two sessions differ, for a failure message.
QString DifferingParts(const Session& a, const Session& b)
{
    QStringList parts;
    const auto check = [&](bool same, const char* name) {
        if (!same)
            parts << name;
    };
    const SpriteModel& m = a.model;
    const SpriteModel& n = b.model;
    check(m.objects == n.objects, "objects");
    check(m.frames == n.frames, "frames");
    check(m.otherFrames == n.otherFrames, "other objects' frames");
    check(m.bank == n.bank, "bank");
    check(m.frameDepth == n.frameDepth, "frameDepth");
    check(m.layerOrder == n.layerOrder && m.layerRank == n.layerRank, "layer order");
    check(m.multiSelected == n.multiSelected, "multiSelected");
    check(m.spriteEditState == n.spriteEditState, "spriteEditState");
    // Named apart from the designer state so that a changed selection can be recognised. SameWork
    // overlooks the selection, so this name can appear in a message without being the cause.
    check(m.state.selectedFrame == n.state.selectedFrame, "selectedFrame");
    check(m.state == n.state, "designer state");
    check(m.layers == n.layers, "layers");
    check(a.picture == b.picture, "picture");
    check(a.shared == b.shared, "shared colours");
    check(a.colourRows == b.colourRows, "colour rows");
    check(a.matrixOffsets == b.matrixOffsets, "matrixOffsets");
    check(a.designer == b.designer, "designer settings");
    check(a.fontConverter == b.fontConverter, "font converter");
    check(a.tables == b.tables, "tables");
    check(a.tableFields == b.tableFields, "table fields");
    check(a.plot == b.plot, "plot");
    check(a.animation == b.animation, "animation");
    check(a.editor == b.editor, "editor settings");
    check(a.editorBackground == b.editorBackground && a.animationBackground == b.animationBackground, "backgrounds");
    check(a.browser == b.browser, "browser settings");
    // Standing alone in the message, this points to a part of the session that has no line of its
    // own above.
    check(a == b, "(whole)");
    return parts.join(", ");
}

class SoakWindowTest : public QObject {
    Q_OBJECT
private slots:
    void randomActionsKeepTheModelWhole()
    {
        // Text that is no number reads as 0 in both variables: seed 0, or a run without any
        // action.
        const unsigned seed = qEnvironmentVariableIsSet("ZORP_SOAK_SEED") ? qEnvironmentVariable("ZORP_SOAK_SEED").toUInt() : 20261221u;
        const int count = qEnvironmentVariableIsSet("ZORP_SOAK_ACTIONS") ? qEnvironmentVariable("ZORP_SOAK_ACTIONS").toInt() : 20000;
        ScriptedDialogs dialogs;
        QTemporaryDir folder;
        TForm1 form;
        // Timers firing by the clock would make a seed unrepeatable; their ticks come from the
        // "timer ticks" action instead.
        form.Timer1->stop();
        form.Timer2->stop();
        Soak soak{form, dialogs, folder, std::mt19937(seed)};
        const auto actions = soak.actions();
        const bool trace = qEnvironmentVariableIsSet("ZORP_SOAK_TRACE");
        QElapsedTimer clock;
        clock.start();
        // Every round of actions is undone to its start and redone to its end (the history keeps 1000 steps).
        constexpr int RoundLength = 500;
        form.undo->reset();
        Session roundStart = form.session;
        size_t stepsUndone = 0;
        for (int n = 0; n < count; ++n) {
            const auto& action = actions[static_cast<size_t>(soak.below(static_cast<int>(actions.size())))];
            // answers for whatever dialog the action may show
            dialogs.confirmAnswers = {false};
            // Answers are replaced before each action, so none left over reaches a later dialog.
            // With just four file names, saves also overwrite earlier files.
            dialogs.saveAnswers = {folder.filePath(QString("out%1.bin").arg(soak.below(4)))};
            if (trace)
                fprintf(stderr, "%d %s\n", n, action.first);
            guarded(action.second);
            form.undo->commit();  // as the end of an input event does
            const QString broken = soak.brokenInvariant();
            if (!broken.isEmpty())
                QFAIL(qPrintable(QString("seed %1, action %2 (%3): %4").arg(seed).arg(n).arg(action.first, broken)));
            History& history = form.undo->history();
            // This also holds while no step has been recorded since the last reset; the copy then
            // merely takes along a changed selection.
            if (history.stepCount() == 0)  // a new or opened project starts the history afresh
                roundStart = form.session;
            if ((n + 1) % RoundLength != 0 && n + 1 != count)
                continue;
            const Session roundEnd = form.session;
            // Counts the steps in effect, not all recorded ones: after 300 steps with 20 undone by
            // a menu entry it is 280. Redoing that many leads back to roundEnd, while redoing
            // everything would go past it.
            const size_t done = history.position();
            stepsUndone += done;
            while (history.canUndo())
                form.undo->Undo1Click();
            // Which frame is selected is the user's interaction, not the work: the pages may let it go.
            if (!SameWork(form.session, roundStart))
                QFAIL(qPrintable(QString("seed %1, action %2: undoing all steps does not give the round's start: %3").arg(seed).arg(n).arg(DifferingParts(form.session, roundStart))));
            for (size_t step = 0; step < done; ++step)
                form.undo->Redo1Click();
            if (!SameWork(form.session, roundEnd))  // a selection made after the last step is no step of its own
                QFAIL(qPrintable(QString("seed %1, action %2: redoing all steps does not give the round's end: %3").arg(seed).arg(n).arg(DifferingParts(form.session, roundEnd))));
            // The history is emptied so that the next round cannot undo into this one. Its start
            // is taken from the session after the redo, not from roundEnd, because the selection
            // may differ between them.
            form.undo->reset();
            roundStart = form.session;
        }
        qInfo("soak: %d actions in %lld ms, %d error boxes, %zu steps undone and redone", count,
              static_cast<long long>(clock.elapsed()), static_cast<int>(dialogs.errors.size()), stepsUndone);
    }
};

ZORP_WINDOW_TEST_MAIN(SoakWindowTest)
#include "SoakWindowTest.moc"
