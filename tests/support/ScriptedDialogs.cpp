#include "support/ScriptedDialogs.h"

namespace zorp {

ScriptedDialogs::ScriptedDialogs() { previous_ = setDialogs(this); }
ScriptedDialogs::~ScriptedDialogs() { setDialogs(previous_); }

template <typename T>
static T takeOr(std::deque<T>& queue, T fallback)
{
    if (queue.empty())
        return fallback;
    T value = queue.front();
    queue.pop_front();
    return value;
}

QString ScriptedDialogs::showOpenFile(const OpenDialogSetup& setup)
{
    openCalls.push_back(setup);
    return takeOr(openAnswers, QString());
}

QString ScriptedDialogs::showSaveFile(const SaveDialogSetup& setup)
{
    saveCalls.push_back(setup);
    return takeOr(saveAnswers, QString());
}

bool ScriptedDialogs::chooseFont(QFont& font)
{
    fontCalls.push_back(font);
    const std::optional<QFont> answer = takeOr(fontAnswers, std::optional<QFont>());
    if (!answer)
        return false;
    font = *answer;
    return true;
}

bool ScriptedDialogs::confirm(const QString& text, const QString&, const Answers& answers)
{
    confirmTexts << text;
    confirmButtons.push_back(answers);
    return takeOr(confirmAnswers, false);
}

SaveChoice ScriptedDialogs::askSaveChanges(const QString& text, const QString&)
{
    saveChangesTexts << text;
    return takeOr(saveChangesAnswers, SaveChoice::Cancel);
}

bool ScriptedDialogs::okCancel(const QString& text, const QString&)
{
    okCancelTexts << text;
    return takeOr(okCancelAnswers, true);
}

void ScriptedDialogs::message(const QString& text, const QString&) { messages << text; }
void ScriptedDialogs::error(const QString& text) { errors << text; }
void ScriptedDialogs::showModal(QDialog&) { ++modalCount; }

}  // namespace zorp
