// The one seam every modal dialog goes through, so tests answer dialogs with scripted replies instead of a modal loop.
#pragma once
#include <QFont>
#include <QString>
#include <functional>
#include <memory>

class QDialog;
class QMessageBox;

namespace zorp {

// The four properties each writer sets on the shared save dialog. Filters use the "Description|*.ext" form.
struct SaveDialogSetup {
    QString defaultExt;  // ".zsb"
    QString fileName;    // "sbank_01"
    QString filter;      // "ZSB (ZORP Sprites Bank File)|*.zsb"
    QString title;       // "Save Sprites Bank as.."
    QString kind = {};   // the kind of file, each remembering its last folder; empty: the kind is `defaultExt`
    QString folder = {}; // where the dialog starts: filled in by the seam (dialogFolder)
};

struct OpenDialogSetup {
    QString defaultExt;  // ".bmp"
    QString filter;      // "Bitmap Files|*.bmp|..." pairs
    QString title;
    QString kind = {};   // as in SaveDialogSetup
    QString folder = {};
};

// The answers to "save the changes?".
enum class SaveChoice { Save, Discard, Cancel };

// What a question's Yes and No do, in one sentence each: their tooltips ("Restores the kept work.").
struct Answers {
    QString yes{};
    QString no{};
};

class DialogSeam {
public:
    virtual ~DialogSeam() = default;
    // The chosen path, or an empty string when cancelled. The dialog starts where the work is (dialogFolder), and
    // the chosen file's folder is remembered for its kind of file.
    QString openFile(OpenDialogSetup setup);
    QString saveFile(SaveDialogSetup setup);
    // True when a font was chosen; `font` holds the start font and receives the choice.
    virtual bool chooseFont(QFont& font) = 0;
    // Yes/No box with the confirmation icon; true for Yes.
    virtual bool confirm(const QString& text, const QString& caption, const Answers& answers = {}) = 0;
    // Save / Discard / Cancel box for unsaved work.
    virtual SaveChoice askSaveChanges(const QString& text, const QString& caption) = 0;
    // OK/Cancel message box; true for OK.
    virtual bool okCancel(const QString& text, const QString& caption) = 0;
    // Plain information box with OK.
    virtual void message(const QString& text, const QString& caption) = 0;
    // The application's standard error box.
    virtual void error(const QString& text) = 0;
    // Shows a window of the program modally (the About box).
    virtual void showModal(QDialog& dialog) = 0;

protected:
    // The file dialogs themselves, starting in `setup.folder` when it is set.
    virtual QString showOpenFile(const OpenDialogSetup& setup) = 0;
    virtual QString showSaveFile(const SaveDialogSetup& setup) = 0;
};

// The message boxes the real seam shows.
enum class MessageBoxKind { Question, SaveChanges, OkCancel, Information, Error };

// Builds the box the real seam shows for `kind`, each button with a tooltip that says what it does (a question's
// Yes and No take `answers`, or a plain sentence when the question gives none).
std::unique_ptr<QMessageBox> buildMessageBox(MessageBoxKind kind, const QString& text, const QString& caption,
                                             const Answers& answers = {});

DialogSeam& dialogs();
// Replaces the seam (tests); nullptr restores the real dialogs. Returns the previous seam.
DialogSeam* setDialogs(DialogSeam* seam);

// Where the work is, for the file dialogs: `projectFolder` gives the open project's folder (empty without one),
// `startFolder` is where ZORP was started. `owner` sets them; the same owner with no function takes them away.
void setDialogFolders(const void* owner, std::function<QString()> projectFolder, const QString& startFolder);
// Where a dialog for `kind` of file starts: the open project's folder, else the folder last used for that kind (kept
// between runs in the program's settings), else the start folder.
QString dialogFolder(const QString& kind);
// The chosen file's folder becomes the last used for its kind.
void rememberDialogFolder(const QString& kind, const QString& chosenFile);

// Turns "Desc|*.a|Desc2|*.b" into the file dialog's "Desc (*.a);;Desc2 (*.b)".
QString qtFilterFromPairs(const QString& pairs);

}  // namespace zorp
