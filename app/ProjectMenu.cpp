// The project entries of the "File" menu, the window title, unsaved work and the recovery file.
#include "app/uMain.h"
#include "app/ZorpApplication.h"
#include "browser/AnimationPage.h"
#include "browser/BrowserPage.h"
#include "designer/DesignerPage.h"
#include "document/History.h"
#include "document/ProjectFile.h"
#include "document/SaveFile.h"
#include "editor/EditorPage.h"
#include "export/Exporter.h"
#include "tables/TableGeneratorPage.h"
#include "tables/TableWorkshopPage.h"
#include "widgets/Dialogs.h"
#include "document/PicturePng.h"
#include "widgets/PictureImage.h"
#include "widgets/SessionBindings.h"
#include "widgets/UndoController.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QMenu>
#include <QStandardPaths>
#include <QTimer>
#include <QWidget>

namespace zorp {

namespace {
constexpr int RecentProjectCount = 5;
constexpr int RecoveryIntervalMs = 60 * 1000;
const char* const ProjectFilter = "ZORP Project|*.zorp";
const char* const ExampleFile = "character.zorp";

std::string localPath(const QString& path) { return QFile::encodeName(path).toStdString(); }
}  // namespace

void TForm1::buildProjectMenu(QMenu* file)
{
    addEntry(file, "NewProject1", "New Project", &TForm1::NewProject1Click)->setShortcut(QKeySequence("Ctrl+N"));
    addEntry(file, "OpenProject1", "Open Project...", &TForm1::OpenProject1Click)->setShortcut(QKeySequence("Ctrl+O"));
    addEntry(file, "SaveProject1", "Save Project", &TForm1::SaveProject1Click)->setShortcut(QKeySequence("Ctrl+S"));
    addEntry(file, "SaveProjectAs1", "Save Project As...", &TForm1::SaveProjectAs1Click)->setShortcut(QKeySequence("Ctrl+Shift+S"));
    recentMenu = file->addMenu("Recent Projects");
    recentMenu->setObjectName("RecentProjects1");
    addEntry(file, "OpenExample1", "Open Example", &TForm1::OpenExample1Click);
    file->addSeparator();
    showRecentProjects();
}

QString TForm1::dataFolder() { return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation); }

bool TForm1::isModified() const { return !SameWork(session, savedSession_); }

void TForm1::refreshTitle()
{
    QString title = caption_;
    if (!projectPath.isEmpty())
        title += " - " + QFileInfo(projectPath).fileName();
    if (isModified())
        title += "*";
    if (windowTitle() != title)
        setWindowTitle(title);
}

void TForm1::SessionChanged()
{
    emit sessionChanged();
    refreshTitle();
}

void TForm1::ShowSession()
{
    bindings->show();
    designer->ShowSession();
    browser->ShowObjects();
    browser->EdClrShowObject();  // the view shows this work's object, not what an earlier work left there
    editor->ShowSession();
    tableGenerator->ShowSession();
    workshop->SetIdle();
    animationPage->ShowSession();
    setStatus(QString());
    refreshTitle();
}

void TForm1::setWork(const Session& work, const QString& path)
{
    session = work;
    savedSession_ = work;
    projectPath = path;
    undo->reset();  // the history starts afresh with the new work
    ShowSession();
}

bool TForm1::AskToSaveChanges()
{
    if (QWidget* focused = QApplication::focusWidget())
        focused->clearFocus();  // a name being typed is part of the work
    if (!isModified())
        return true;
    const QString name = projectPath.isEmpty() ? QStringLiteral("the new project") : QFileInfo(projectPath).fileName();
    switch (dialogs().askSaveChanges(QStringLiteral("Save the changes to %1?").arg(name), QApplication::applicationDisplayName())) {
    case SaveChoice::Save:
        SaveProject1Click();
        return !isModified();
    case SaveChoice::Discard:
        return true;
    case SaveChoice::Cancel:
        break;
    }
    return false;
}

void TForm1::NewProject1Click()
{
    if (!AskToSaveChanges())
        return;
    setWork(startSession_, QString());
}

void TForm1::OpenProject1Click()
{
    if (!AskToSaveChanges())
        return;
    const QString path = dialogs().openFile({".zorp", ProjectFilter, "Open Project"});
    if (!path.isEmpty())
        OpenProjectFile(path);
}

bool TForm1::OpenProjectFile(const QString& path)
{
    Session opened;
    try {
        opened = OpenProject(localPath(path), projectPngCoder());
    } catch (const ProjectError& error) {
        dialogs().error(QString::fromStdString(error.what()));
        return false;
    }
    setWork(opened, QFileInfo(path).absoluteFilePath());
    rememberProject(projectPath);
    return true;
}

void TForm1::SaveProject1Click()
{
    if (projectPath.isEmpty())
        SaveProjectAs1Click();
    else
        SaveProjectFile(projectPath);
}

void TForm1::SaveProjectAs1Click()
{
    const QString name = projectPath.isEmpty() ? QStringLiteral("project") : QFileInfo(projectPath).completeBaseName();
    const QString path = dialogs().saveFile({".zorp", name, ProjectFilter, "Save Project As.."});
    if (!path.isEmpty())
        SaveProjectFile(path);
}

bool TForm1::SaveProjectFile(const QString& path)
{
    if (QWidget* focused = QApplication::focusWidget())
        focused->clearFocus();
    try {
        SaveProject(localPath(path), session, projectPngCoder());
    } catch (const std::exception& error) {  // SaveError, or a picture that cannot be coded
        dialogs().error(QString::fromStdString(error.what()));
        return false;
    }
    savedSession_ = session;
    projectPath = QFileInfo(path).absoluteFilePath();
    setStatus(SavedFileText(path, QFileInfo(path).size()));
    rememberProject(projectPath);
    if (recoveryLock_)
        QFile::remove(dataFolder() + "/recovery.zorp");
    refreshTitle();
    return true;
}

void TForm1::OpenExample1Click()
{
    const QString programDir = QCoreApplication::applicationDirPath();
    for (const QString& folder : {programDir + "/examples", programDir + "/../share/zorp/examples", QStringLiteral(ZORP_SOURCE_EXAMPLES)}) {
        const QString path = folder + "/" + ExampleFile;
        if (QFileInfo::exists(path)) {
            if (!AskToSaveChanges())
                return;
            // The example opens as new work: saving it asks for a name, so the shipped example stays as it is.
            try {
                setWork(OpenProject(localPath(path), projectPngCoder()), QString());
            } catch (const ProjectError& error) {
                dialogs().error(QString::fromStdString(error.what()));
            }
            return;
        }
    }
    dialogs().error(QStringLiteral("The example \"%1\" is not installed beside ZORP (\"%2/../share/zorp/examples\").")
                        .arg(ExampleFile, programDir));
}

QStringList TForm1::recentProjects() const
{
    QFile file(dataFolder() + "/recent-projects.txt");
    QStringList paths;
    if (file.open(QIODevice::ReadOnly))
        for (const QString& line : QString::fromUtf8(file.readAll()).split('\n'))
            if (!line.isEmpty() && paths.size() < RecentProjectCount)
                paths << line;
    return paths;
}

void TForm1::rememberProject(const QString& path)
{
    QStringList paths = recentProjects();
    paths.removeAll(path);
    paths.prepend(path);
    while (paths.size() > RecentProjectCount)
        paths.removeLast();
    const QByteArray text = (paths.join('\n') + '\n').toUtf8();
    try {
        QDir().mkpath(dataFolder());
        saveFileSafely(localPath(dataFolder() + "/recent-projects.txt"), std::vector<uint8_t>(text.begin(), text.end()));
    } catch (const SaveError&) {
        // the list is a convenience: the project itself was opened or saved
    }
    showRecentProjects();
}

void TForm1::showRecentProjects()
{
    recentMenu->clear();
    const QStringList paths = recentProjects();
    for (int i = 0; i < paths.size(); ++i)
        addEntry(recentMenu, QStringLiteral("RecentProject%1").arg(i + 1), QStringLiteral("&%1 %2").arg(i + 1).arg(paths[i]),
                 [this, path = paths[i]] {
                     if (AskToSaveChanges())
                         OpenProjectFile(path);
                 });
    recentMenu->setEnabled(!paths.isEmpty());
}

void TForm1::StartRecovery()
{
    QDir().mkpath(dataFolder());
    recoveryLock_ = std::make_unique<QLockFile>(dataFolder() + "/recovery.lock");
    if (!recoveryLock_->tryLock(0)) {
        recoveryLock_.reset();  // another ZORP is running and keeps the recovery file
        return;
    }
    const QString recovery = dataFolder() + "/recovery.zorp";
    if (QFileInfo::exists(recovery)) {
        if (dialogs().confirm("ZORP did not end properly last time. Restore the unsaved work it kept?",
                              QApplication::applicationDisplayName())) {
            try {
                const Session restored = OpenProject(localPath(recovery), projectPngCoder());
                setWork(restored, QString());
                savedSession_ = startSession_;  // restored work is unsaved work
                refreshTitle();
            } catch (const ProjectError& error) {
                dialogs().error(QString::fromStdString(error.what()));
            }
        }
        QFile::remove(recovery);
    }
    recoveryTimer_ = new QTimer(this);
    recoveryTimer_->setObjectName("RecoveryTimer");
    recoveryTimer_->setInterval(RecoveryIntervalMs);
    connect(recoveryTimer_, &QTimer::timeout, this, [this] { guarded([this] { WriteRecovery(); }); });
    recoveryTimer_->start();
}

void TForm1::WriteRecovery()
{
    if (!recoveryLock_)
        return;
    const QString recovery = dataFolder() + "/recovery.zorp";
    if (!isModified()) {
        QFile::remove(recovery);
        return;
    }
    try {
        SaveProject(localPath(recovery), session, projectPngCoder());
    } catch (const std::exception&) {
        // the recovery file is a safety net; the next minute tries again
    }
}

}  // namespace zorp
