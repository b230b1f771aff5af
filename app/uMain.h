// The main window: builds the menus and pages, owns every piece of program data, runs the start-up defaults.
#pragma once
#include "browser/AnimationSequence.h"
#include "model/SpriteModel.h"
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

class TForm1 : public QMainWindow {
    Q_OBJECT
public:
    explicit TForm1(QWidget* parent = nullptr);
    ~TForm1() override;

    // Program data of the sprite side; the pages keep the data of their own subsystems.
    SpriteModel model;
    AnimationSequence sequence;  // the Animation page's steps and settings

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
};

}  // namespace zorp
