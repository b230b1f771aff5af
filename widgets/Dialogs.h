// The one seam every modal dialog goes through, so tests answer dialogs with scripted replies instead of a modal loop.
#pragma once
#include <QFont>
#include <QString>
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
};

struct OpenDialogSetup {
    QString defaultExt;  // ".bmp"
    QString filter;      // "Bitmap Files|*.bmp|..." pairs
    QString title;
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
    // The chosen path, or an empty string when cancelled.
    virtual QString openFile(const OpenDialogSetup& setup) = 0;
    virtual QString saveFile(const SaveDialogSetup& setup) = 0;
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

// Turns "Desc|*.a|Desc2|*.b" into the file dialog's "Desc (*.a);;Desc2 (*.b)".
QString qtFilterFromPairs(const QString& pairs);

}  // namespace zorp
