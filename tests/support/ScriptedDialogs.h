// Dialog answers for window tests: each dialog takes the next scripted answer and is recorded, no modal loop runs.
#pragma once
#include "widgets/Dialogs.h"
#include <QFont>
#include <QStringList>
#include <deque>
#include <optional>
#include <vector>

namespace zorp {

class ScriptedDialogs : public DialogSeam {
public:
    ScriptedDialogs();   // installs itself
    ~ScriptedDialogs() override;  // restores the previous seam

    // Scripted answers, taken in order; when a queue is empty: paths cancel, confirm/okCancel answer No/Cancel.
    std::deque<QString> openAnswers;
    std::deque<QString> saveAnswers;
    std::deque<bool> confirmAnswers;
    std::deque<bool> okCancelAnswers;
    std::deque<SaveChoice> saveChangesAnswers;  // empty: Cancel
    std::deque<std::optional<QFont>> fontAnswers;

    // What was shown (with the folder each file dialog was asked to start in).
    std::vector<OpenDialogSetup> openCalls;
    std::vector<SaveDialogSetup> saveCalls;
    std::vector<QFont> fontCalls;
    QStringList confirmTexts;
    std::vector<Answers> confirmButtons;  // what each question said its Yes and No do
    QStringList okCancelTexts;
    QStringList saveChangesTexts;
    QStringList messages;
    QStringList errors;
    int modalCount = 0;

    QString showOpenFile(const OpenDialogSetup& setup) override;
    QString showSaveFile(const SaveDialogSetup& setup) override;
    bool chooseFont(QFont& font) override;
    bool confirm(const QString& text, const QString& caption, const Answers& answers) override;
    bool okCancel(const QString& text, const QString& caption) override;
    SaveChoice askSaveChanges(const QString& text, const QString& caption) override;
    void message(const QString& text, const QString& caption) override;
    void error(const QString& text) override;
    void showModal(QDialog& dialog) override;

private:
    DialogSeam* previous_ = nullptr;
};

}  // namespace zorp
