// The main window: builds the menus and pages, owns every piece of program data, runs the start-up defaults.
#pragma once
#include "app/Session.h"
#include <QMainWindow>
#include <QString>

class QAction;
class QLabel;
class QMenu;
class QTabWidget;
class QTimer;

namespace zorp {

class DesignerPage;
class BrowserPage;
class EditorPage;
class TableGeneratorPage;
class TableWorkshopPage;
class AnimationPage;
class TForm2;
class SessionBindings;

class TForm1 : public QMainWindow {
    Q_OBJECT
public:
    explicit TForm1(QWidget* parent = nullptr);
    ~TForm1() override;

    // All of the user's work; the pages show it and write their changes into it.
    Session session;
    SpriteModel& model = session.model;
    std::string startDirectory;  // where the displayer files are looked for first

    QTabWidget* PageControl1 = nullptr;
    DesignerPage* designer = nullptr;
    BrowserPage* browser = nullptr;
    EditorPage* editor = nullptr;
    TableGeneratorPage* tableGenerator = nullptr;
    TableWorkshopPage* workshop = nullptr;
    AnimationPage* animationPage = nullptr;
    QLabel* StatusBar1 = nullptr;
    QTimer* Timer1 = nullptr;  // 12 ms: the sample animation
    QTimer* Timer2 = nullptr;  // 50 ms: the pulse of the "Mark area" frame
    QWidget* dragMarker = nullptr;
    TForm2* aboutBox = nullptr;
    QMenu* PopupMenu1 = nullptr;  // of the "Delete LAST Sprite" button
    QMenu* PopupMenu2 = nullptr;  // of the layer list
    SessionBindings* bindings = nullptr;  // the controls that show settings of the session

    // Every change of the work ends here: one notification for whatever shows or keeps the session.
    void SessionChanged();

    void setStatus(const QString& text);
    QString status() const;

    void FormCreate();
    void LoadBitmap1Click();
    void PasteBitmapfromClipboard1Click();
    void Exit1Click();
    void ZORP2Click();
    void Timer1Timer();
    void Timer2Timer();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QAction* addEntry(QMenu* menu, const QString& name, const QString& caption, void (TForm1::*handler)());
    QAction* addEntry(QMenu* menu, const QString& name, const QString& caption, std::function<void()> handler);
    void buildMenus();
    void buildPages();
    void bindSession();  // app/SessionWiring.cpp
};

}  // namespace zorp
