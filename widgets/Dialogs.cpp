/*
 * Puts the file, font and message dialogs behind one replaceable object and works out where file
 * dialogs start. dialogs() hands out the seam set by setDialogs, or else the single real one.
 * openFile and saveFile wrap the virtual show functions with the folder lookup before and the
 * remembering after, so a replacement seam gets the same folder handling. The real message boxes
 * are all made by buildMessageBox and differ only in kind, texts and answers.
 */
#include "widgets/Dialogs.h"

#include "document/DialogFolder.h"
#include "widgets/ProgramSettings.h"

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QRegularExpression>
#include <QFontDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QStringList>

namespace zorp {

namespace {

class RealDialogs : public DialogSeam {
public:
    QString showOpenFile(const OpenDialogSetup& setup) override
    {
        QFileDialog dialog(QApplication::activeWindow(), setup.title, setup.folder);
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(QFileDialog::ExistingFile);
        dialog.setNameFilter(qtFilterFromPairs(setup.filter));
        // remove() edits in place, so it works on a copy of the constant setup; ".bmp" gives
        // "bmp", and an extension without a dot is kept whole.
        dialog.setDefaultSuffix(QString(setup.defaultExt).remove(0, setup.defaultExt.startsWith('.') ? 1 : 0));
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return {};
        return dialog.selectedFiles().first();
    }

    QString showSaveFile(const SaveDialogSetup& setup) override
    {
        QFileDialog dialog(QApplication::activeWindow(), setup.title, setup.folder);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        // An existing file is returned without a question, so asking about overwriting is left to
        // the caller.
        dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
        dialog.setNameFilter(qtFilterFromPairs(setup.filter));
        dialog.setDefaultSuffix(QString(setup.defaultExt).remove(0, setup.defaultExt.startsWith('.') ? 1 : 0));
        // A name typed without an extension takes the chosen file type's ("Save to disk image (.d64)": .d64).
        QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, [&dialog](const QString& filter) {
            // The first pattern of the filter decides: "Images (*.bmp *.png)" gives "bmp". A
            // filter such as "All (*.*)" has no match and leaves the suffix as it was.
            const QRegularExpressionMatch suffix = QRegularExpression(QStringLiteral("\\*\\.(\\w+)")).match(filter);
            if (suffix.hasMatch())
                dialog.setDefaultSuffix(suffix.captured(1));
        });
        dialog.selectFile(setup.fileName);
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return {};
        return dialog.selectedFiles().first();
    }

    bool chooseFont(QFont& font) override
    {
        bool ok = false;
        const QFont chosen = QFontDialog::getFont(&ok, font, QApplication::activeWindow());
        if (ok)
            font = chosen;
        return ok;
    }

    bool confirm(const QString& text, const QString& caption, const Answers& answers) override
    {
        return exec(MessageBoxKind::Question, text, caption, answers) == QMessageBox::Yes;
    }

    SaveChoice askSaveChanges(const QString& text, const QString& caption) override
    {
        const int answer = exec(MessageBoxKind::SaveChanges, text, caption);
        // Cancel is the fallback, so closing the box in another way neither saves nor drops the
        // work.
        return answer == QMessageBox::Save ? SaveChoice::Save : answer == QMessageBox::Discard ? SaveChoice::Discard : SaveChoice::Cancel;
    }

    bool okCancel(const QString& text, const QString& caption) override
    {
        return exec(MessageBoxKind::OkCancel, text, caption) == QMessageBox::Ok;
    }

    void message(const QString& text, const QString& caption) override { exec(MessageBoxKind::Information, text, caption); }

    void error(const QString& text) override
    {
        exec(MessageBoxKind::Error, text, QApplication::applicationDisplayName());
    }

    void showModal(QDialog& dialog) override { dialog.exec(); }

private:
    static int exec(MessageBoxKind kind, const QString& text, const QString& caption, const Answers& answers = {})
    {
        const std::unique_ptr<QMessageBox> box = buildMessageBox(kind, text, caption, answers);
        return box->exec();
    }
};

RealDialogs& realDialogs()
{
    static RealDialogs real;
    return real;
}

// Null means that the real dialogs answer. The seam is not owned here and must stay alive while it
// is set.
DialogSeam* current = nullptr;

struct BoxSetup {
    QMessageBox::Icon icon;
    QMessageBox::StandardButtons buttons;
    // NoButton leaves the choice of the default button to QMessageBox.
    QMessageBox::StandardButton defaultButton;
};

BoxSetup setupOf(MessageBoxKind kind)
{
    switch (kind) {
    case MessageBoxKind::Question:
        return {QMessageBox::Question, QMessageBox::Yes | QMessageBox::No, QMessageBox::NoButton};
    case MessageBoxKind::SaveChanges:
        return {QMessageBox::Warning, QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, QMessageBox::Save};
    case MessageBoxKind::OkCancel:
        return {QMessageBox::Warning, QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::NoButton};
    case MessageBoxKind::Information:
        return {QMessageBox::Information, QMessageBox::Ok, QMessageBox::NoButton};
    case MessageBoxKind::Error:
        // Error shares the return after the switch, which also gives a result for a value outside
        // the enum.
        break;
    }
    return {QMessageBox::Critical, QMessageBox::Ok, QMessageBox::NoButton};
}

QString tooltipOf(QMessageBox::StandardButton button, const Answers& answers)
{
    switch (button) {
    case QMessageBox::Yes:
        return answers.yes.isEmpty() ? QStringLiteral("Answers the question with yes.") : answers.yes;
    case QMessageBox::No:
        return answers.no.isEmpty() ? QStringLiteral("Answers the question with no.") : answers.no;
    case QMessageBox::Save:
        return QStringLiteral("Saves the work first, then goes on.");
    case QMessageBox::Discard:
        return QStringLiteral("Goes on and drops the unsaved changes.");
    case QMessageBox::Cancel:
        return QStringLiteral("Goes back to the work and changes nothing.");
    default:
        return QStringLiteral("Closes the message.");
    }
}

struct WorkFolders {
    // Only compared as an identity, never followed.
    const void* owner = nullptr;
    std::function<QString()> project;
    QString start;
};
WorkFolders& workFolders()
{
    static WorkFolders folders;
    return folders;
}

// All dots are removed, so ".zsb" and "zsb" share the key "folders/zsb".
QString settingOf(const QString& kind) { return "folders/" + QString(kind).remove('.'); }
// Encodes the path the way file names are stored on the system; dialogFolder turns the result back
// with decodeName.
std::string local(const QString& path) { return QFile::encodeName(path).toStdString(); }

}  // namespace

// The box has the active window as parent, yet the returned pointer owns it: destroying the box
// also takes it off the parent's list of children. It must therefore go before that window does.
std::unique_ptr<QMessageBox> buildMessageBox(MessageBoxKind kind, const QString& text, const QString& caption,
                                             const Answers& answers)
{
    const BoxSetup setup = setupOf(kind);
    auto box = std::make_unique<QMessageBox>(setup.icon, caption, text, setup.buttons, QApplication::activeWindow());
    if (setup.defaultButton != QMessageBox::NoButton)
        box->setDefaultButton(setup.defaultButton);
    for (QAbstractButton* button : box->buttons())
        button->setToolTip(tooltipOf(box->standardButton(button), answers));
    return box;
}

// Takes the setup by value because the folder is filled in here, replacing whatever the caller put
// there. With no kind and the extension ".bmp", the folder is looked up and remembered under
// "folders/bmp".
QString DialogSeam::openFile(OpenDialogSetup setup)
{
    const QString kind = setup.kind.isEmpty() ? setup.defaultExt : setup.kind;
    setup.folder = dialogFolder(kind);
    const QString path = showOpenFile(setup);
    rememberDialogFolder(kind, path);
    return path;
}

// Uses the same keys as openFile, so opening and saving one kind of file share a remembered
// folder.
QString DialogSeam::saveFile(SaveDialogSetup setup)
{
    const QString kind = setup.kind.isEmpty() ? setup.defaultExt : setup.kind;
    setup.folder = dialogFolder(kind);
    const QString path = showSaveFile(setup);
    rememberDialogFolder(kind, path);
    return path;
}

void setDialogFolders(const void* owner, std::function<QString()> projectFolder, const QString& startFolder)
{
    WorkFolders& folders = workFolders();
    if (!projectFolder) {
        // Only the current owner can withdraw: if A sets the folders, then B does, a later
        // withdrawal by A leaves B's in place.
        if (folders.owner == owner)
            folders = WorkFolders{};
        return;
    }
    folders = WorkFolders{owner, std::move(projectFolder), startFolder};
}

// The project function is called at each lookup, so the answer follows the project open at that
// moment. Whatever the function captured must stay valid until its owner withdraws it.
QString dialogFolder(const QString& kind)
{
    const WorkFolders& folders = workFolders();
    const QString project = folders.project ? folders.project() : QString();
    const QString last = programSettings().value(settingOf(kind)).toString();
    return QFile::decodeName(DialogStartFolder(local(project), local(last), local(folders.start)).c_str());
}

void rememberDialogFolder(const QString& kind, const QString& chosenFile)
{
    // A cancelled dialog gives an empty path, which must not replace the remembered folder.
    if (chosenFile.isEmpty())
        return;
    programSettings().setValue(settingOf(kind), QFileInfo(chosenFile).absolutePath());
}

DialogSeam& dialogs() { return current ? *current : realDialogs(); }

// Returning the previous seam lets a caller put it back afterwards, including null for the real
// dialogs.
DialogSeam* setDialogs(DialogSeam* seam)
{
    DialogSeam* previous = current;
    current = seam;
    return previous;
}

QString qtFilterFromPairs(const QString& pairs)
{
    const QStringList parts = pairs.split('|');
    QStringList filters;
    // Steps over description and pattern together; a last description without a pattern is
    // dropped. "Pictures|*.bmp;*.png" becomes "Pictures (*.bmp *.png)". Both texts go into one
    // arg() call, so a "%2" inside a description is not taken for a placeholder.
    for (int i = 0; i + 1 < parts.size(); i += 2)
        filters << QStringLiteral("%1 (%2)").arg(parts[i], QString(parts[i + 1]).replace(';', ' '));
    return filters.join(";;");
}

}  // namespace zorp
