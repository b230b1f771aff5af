// The project entries of the "File" menu, the window title, unsaved work and the recovery file.
#include "app/ZorpApplication.h"
#include "app/uMain.h"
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
#include "widgets/ProgramSettings.h"
#include "widgets/SessionBindings.h"
#include "widgets/UndoController.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDateTime>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QMenu>
#include <QTimer>
#include <QUrl>
#include <QWidget>

#include <algorithm>
#include <memory>
#include <vector>

namespace zorp {

namespace {
constexpr int RecentProjectCount = 5;
constexpr int RecoveryDelayMs = 2000;      // after the last change
constexpr int RecoveryIntervalMs = 10000;  // at the latest, while the work keeps changing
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

QString TForm1::dataFolder() { return programDataFolder(); }

bool TForm1::isModified() const { return document.isModified(); }

QString TForm1::projectPath() const { return QString::fromStdString(document.path()); }

void TForm1::refreshTitle()
{
    QString title = caption_;
    if (!projectPath().isEmpty())
        title += " - " + QFileInfo(projectPath()).fileName();
    if (isModified())
        title += "*";
    if (windowTitle() != title)
        setWindowTitle(title);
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

void TForm1::SessionChanged() { document.notify(Change::Frames | Change::Objects | Change::Bank | Change::Selection); }

void TForm1::setWork(const Session& work, const QString& path)
{
    document.open(work, path.toStdString());  // the history starts afresh and every page shows the new work
    undo->reset();
}

bool TForm1::AskToSaveChanges()
{
    if (QWidget* focused = QApplication::focusWidget())
        focused->clearFocus();  // a name being typed is part of the work
    if (!isModified())
        return true;
    const QString name = projectPath().isEmpty() ? QStringLiteral("the new project") : QFileInfo(projectPath()).fileName();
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
    const QString path = dialogs().openFile({".zorp", ProjectFilter, "Open Project", "project"});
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
    rememberProject(projectPath());
    return true;
}

void TForm1::SaveProject1Click()
{
    if (projectPath().isEmpty())
        SaveProjectAs1Click();
    else
        SaveProjectFile(projectPath());
}

void TForm1::SaveProjectAs1Click()
{
    const QString name = projectPath().isEmpty() ? QStringLiteral("project") : QFileInfo(projectPath()).completeBaseName();
    const QString path = dialogs().saveFile({".zorp", name, ProjectFilter, "Save Project As..", "project"});
    if (!path.isEmpty())
        SaveProjectFile(path);
}

bool TForm1::SaveProjectFile(const QString& path)
{
    if (QWidget* focused = QApplication::focusWidget())
        focused->clearFocus();
    try {
        for (const std::string& note : SaveProject(localPath(path), session, projectPngCoder()))
            dialogs().message(QString::fromStdString(note), QApplication::applicationDisplayName());
    } catch (const std::exception& error) {  // SaveError, or a picture that cannot be coded
        dialogs().error(QString::fromStdString(error.what()));
        return false;
    }
    document.saved(QFileInfo(path).absoluteFilePath().toStdString());
    setStatus(SavedFileText(path, QFileInfo(path).size()));
    rememberProject(projectPath());
    removeRecovery();
    return true;
}

QString TForm1::manualPath()
{
    const QString programDir = QCoreApplication::applicationDirPath();
    for (const QString& path : {programDir + "/../share/doc/zorp/manual.md", QStringLiteral(ZORP_SOURCE_DOCS "/manual.md")})
        if (QFileInfo::exists(path))
            return QFileInfo(path).absoluteFilePath();
    return {};
}

void TForm1::Manual1Click()
{
    const QString path = manualPath();
    if (path.isEmpty()) {
        dialogs().error(QStringLiteral("The manual is not installed beside ZORP (\"%1/../share/doc/zorp/manual.md\").")
                            .arg(QCoreApplication::applicationDirPath()));
        return;
    }
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(path)))
        dialogs().error(QStringLiteral("No program on this system opens \"%1\".").arg(path));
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

namespace {

// A recovery left in the data folder: "BASE.zorp" (or its backup), the project's path in "BASE.path".
struct LeftRecovery {
    QString base;
    QDateTime time;
    std::unique_ptr<QLockFile> lock;  // held while it is offered: no other starting window offers it too
};

QString projectOf(const QString& base)
{
    QFile file(base + ".path");
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

void removeRecoveryFiles(const QString& base)
{
    for (const char* suffix : {".zorp", ".zorp.bak", ".path", ".path.bak"})
        QFile::remove(base + suffix);
}

// Every recovery of a window that no longer runs (its lock is free or stale), the newest first.
std::vector<LeftRecovery> leftRecoveries(const QString& folder)
{
    std::vector<LeftRecovery> found;
    QStringList bases;
    for (const QFileInfo& file : QDir(folder).entryInfoList({"recovery*.zorp", "recovery*.zorp.bak"}, QDir::Files)) {
        QString base = file.absoluteFilePath();
        base.chop(base.endsWith(".bak") ? 9 : 5);
        if (bases.contains(base))
            continue;
        bases << base;
        auto lock = std::make_unique<QLockFile>(base + ".lock");
        if (!lock->tryLock(0))
            continue;  // its window is still at work
        const QFileInfo work(QFileInfo::exists(base + ".zorp") ? base + ".zorp" : base + ".zorp.bak");
        found.push_back({base, work.lastModified(), std::move(lock)});
    }
    std::sort(found.begin(), found.end(), [](const LeftRecovery& a, const LeftRecovery& b) { return a.time > b.time; });
    return found;
}

// The recovery's work: its file, or its backup when the file cannot be read.
Session readRecovery(const QString& base)
{
    try {
        return OpenProject(localPath(base + ".zorp"), projectPngCoder());
    } catch (const ProjectError& error) {
        if (!QFileInfo::exists(base + ".zorp.bak"))
            throw;
        try {
            return OpenProject(localPath(base + ".zorp.bak"), projectPngCoder());
        } catch (const ProjectError&) {
            throw error;
        }
    }
}

}  // namespace

QString TForm1::recoveryFile() const { return recoveryBase_.isEmpty() ? QString() : recoveryBase_ + ".zorp"; }

void TForm1::StartRecovery()
{
    QDir().mkpath(dataFolder());
    // one recovery per window: the process and, for windows of one process, a count
    static int windows = 0;
    recoveryBase_ = QStringLiteral("%1/recovery-%2-%3").arg(dataFolder()).arg(QCoreApplication::applicationPid()).arg(++windows);
    recoveryLock_ = std::make_unique<QLockFile>(recoveryBase_ + ".lock");
    if (!recoveryLock_->tryLock(0)) {
        recoveryLock_.reset();  // cannot keep a recovery: the window runs without one
        recoveryBase_.clear();
        return;
    }
    removeRecoveryFiles(recoveryBase_);
    recoveredSession_ = document.savedState();
    bool restored = false;
    for (LeftRecovery& left : leftRecoveries(dataFolder())) {
        if (restored)
            break;  // one window holds one work: the others are offered at the next start
        const QString project = projectOf(left.base);
        const QString name = project.isEmpty() ? QStringLiteral("a new project") : "\"" + QFileInfo(project).fileName() + "\"";
        const QString question = QStringLiteral("ZORP did not end properly: the unsaved work on %1 of %2 was kept. Restore it?")
                                     .arg(name, left.time.toString("yyyy-MM-dd HH:mm:ss"));
        if (dialogs().confirm(question, QApplication::applicationDisplayName(),
                              {"Restores the kept work in this window.", "Starts without it; the kept work is deleted."})) {
            try {
                setWork(readRecovery(left.base), project);
                document.setSavedState(startSession_);  // restored work is unsaved work
                restored = true;
                WriteRecovery();  // kept as this window's before the old one goes
            } catch (const ProjectError& error) {
                dialogs().error(QString::fromStdString(error.what()));
            }
        }
        removeRecoveryFiles(left.base);
    }
    recoveryDelay_ = new QTimer(this);
    recoveryDelay_->setObjectName("RecoveryDelay");
    recoveryDelay_->setSingleShot(true);
    recoveryDelay_->setInterval(RecoveryDelayMs);
    connect(recoveryDelay_, &QTimer::timeout, this, [this] { guarded([this] { WriteRecovery(); }); });
    connect(this, &TForm1::sessionChanged, recoveryDelay_, qOverload<>(&QTimer::start));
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
    if (!isModified()) {
        removeRecoveryFiles(recoveryBase_);
        recoveredSession_ = session;
        return;
    }
    if (SameWork(session, recoveredSession_) && QFileInfo::exists(recoveryFile()))
        return;
    try {
        if (!QFileInfo::exists(recoveryBase_ + ".path") || projectOf(recoveryBase_) != projectPath()) {
            const QByteArray path = projectPath().toUtf8();
            saveFileSafely(localPath(recoveryBase_ + ".path"), std::vector<uint8_t>(path.begin(), path.end()),
                           systemFileOps(), BackupStyle::Project);
        }
        SaveProject(localPath(recoveryFile()), session, projectPngCoder());
        recoveredSession_ = session;
    } catch (const std::exception&) {
        // the recovery file is a safety net; the next change tries again
    }
}

void TForm1::removeRecovery()
{
    if (!recoveryLock_)
        return;
    removeRecoveryFiles(recoveryBase_);
    recoveredSession_ = session;
}

}  // namespace zorp
