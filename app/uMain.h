// The main window: builds the menus and pages, owns every piece of program data, runs the start-up defaults.
#pragma once
#include "document/Document.h"
#include "document/Session.h"
#include "widgets/PageHost.h"
#include <QMainWindow>
#include <QString>
#include <QStringList>
#include <memory>

class QAction;
class QLockFile;
class QMenu;
class QTabWidget;
class QTimer;

namespace zorp {

class DesignerPage;
class StatusLine;
class BrowserPage;
class EditorPage;
class TableGeneratorPage;
class TableWorkshopPage;
class AnimationPage;
class TForm2;
class SessionBindings;
class UndoController;

class TForm1 : public QMainWindow, public PageHost {
    Q_OBJECT
public:
    explicit TForm1(QWidget* parent = nullptr);
    ~TForm1() override;

    // All of the user's work and its steps; the pages show it and change it through the document.
    Document document;
    Session& session = document.work();
    SpriteModel& model = session.model;
    std::string startDirectory;  // where the displayer files are looked for first

    QTabWidget* PageControl1 = nullptr;
    DesignerPage* designer = nullptr;
    BrowserPage* browser = nullptr;
    EditorPage* editor = nullptr;
    TableGeneratorPage* tableGenerator = nullptr;
    TableWorkshopPage* workshop = nullptr;
    AnimationPage* animationPage = nullptr;
    StatusLine* StatusBar1 = nullptr;
    QTimer* Timer1 = nullptr;  // 12 ms: the sample animation
    QTimer* Timer2 = nullptr;  // 50 ms: the pulse of the "Mark area" frame
    QWidget* dragMarker = nullptr;
    TForm2* aboutBox = nullptr;
    QMenu* PopupMenu1 = nullptr;  // of the "Delete LAST Sprite" button
    QMenu* PopupMenu2 = nullptr;  // of the layer list
    SessionBindings* bindings = nullptr;  // the controls that show settings of the session
    UndoController* undo = nullptr;       // the "Edit" menu's undo and redo of the session

    // Shows the whole session on every page, as after opening a project.
    void ShowSession();
    // The sprites were changed in place (not through a page): the pages show the frames, objects and bank again.
    void SessionChanged();

signals:
    // The work changed (any notification of the document but that of the project's saved state).
    void sessionChanged();

public:

    void setStatus(const QString& text);
    QString status() const;

    // What only the window has, for its pages.
    void showStatus(const QString& text) override { setStatus(text); }
    QWidget* marker() override { return dragMarker; }
    std::string displayerFolder() const override { return startDirectory; }
    void popupSpriteMenu(const QPoint& globalAt) override;
    void popupLayerMenu(const QPoint& globalAt) override;

    // The project (app/ProjectMenu.cpp). `projectPath` is empty for work not yet saved as a project.
    QString projectPath() const;
    QMenu* recentMenu = nullptr;  // "Recent Projects"
    bool isModified() const;      // the work differs from the last new, open or save
    void refreshTitle();          // the caption, the project's file name, "*" while modified
    void NewProject1Click();
    void OpenProject1Click();
    void SaveProject1Click();     // "Save Project As..." for a project without a file
    void SaveProjectAs1Click();
    void OpenExample1Click();
    // Opens a project: refused with a message naming the file and the fault, the current work untouched.
    bool OpenProjectFile(const QString& path);
    // Saves the work through the safe save; a failure is shown and the work stays unsaved.
    bool SaveProjectFile(const QString& path);
    // Unsaved work: Save / Discard / Cancel. True when the caller may go on (saved or discarded).
    bool AskToSaveChanges();
    // Start-up of the program itself (not of a window test): every recovery file of a window that did not end
    // cleanly is offered, and from now on this window keeps its own, locked while it runs, written a few seconds
    // after the work changes.
    void StartRecovery();
    void WriteRecovery();
    QString recoveryFile() const;  // this window's recovery file; empty before StartRecovery
    static QString dataFolder();  // QStandardPaths' data folder of ZORP
    QStringList recentProjects() const;

    void FormCreate();
    void LoadBitmap1Click();
    void PasteBitmapfromClipboard1Click();
    void Exit1Click();
    void ZORP2Click();
    void Manual1Click();          // "About" > "Manual": opens the manual with the desktop's viewer
    // The manual: the installed one (PREFIX/share/doc/zorp/manual.md beside PREFIX/bin), else the source tree's;
    // empty when neither is there.
    static QString manualPath();
    void Timer1Timer();
    void Timer2Timer();
    // The window's size and maximised state, kept between runs in the program's settings beside the recent
    // projects: restored at the program's start (not in a window test), kept when the window closes.
    void RestoreWindowSize();
    void KeepWindowSize();

protected:
    void closeEvent(QCloseEvent* event) override;
    // The client area grew or shrank: every page's controls follow (widgets/PageGrowth.h).
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Session startSession_;  // the work of a run that opens no project
    QTimer* recoveryTimer_ = nullptr;
    QTimer* recoveryDelay_ = nullptr;
    std::unique_ptr<QLockFile> recoveryLock_;
    QString recoveryBase_;       // the data folder's "recovery-PID-N": + ".zorp", ".zorp.bak", ".path", ".lock"
    Session recoveredSession_;   // the work the recovery file holds
    void removeRecovery();
    bool closeAsked_ = false;
    QString caption_;  // the unsaved work was already settled for this close
    void buildProjectMenu(QMenu* file);
    void rememberProject(const QString& path);
    void showRecentProjects();
    void setWork(const Session& work, const QString& path);
    QAction* addEntry(QMenu* menu, const QString& name, const QString& caption, void (TForm1::*handler)());
    QAction* addEntry(QMenu* menu, const QString& name, const QString& caption, std::function<void()> handler);
    void buildMenus();
    void buildPages();
    void bindSession();  // app/SessionWiring.cpp
};

}  // namespace zorp
