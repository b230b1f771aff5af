// The "Objects Editor" page: the inner pages "ZOOM Editor", "Object view" and "Sprite Editor".
#pragma once
#include <QWidget>

class QTabWidget;

namespace zorp {

class TForm1;

class EditorPage : public QWidget {
public:
    explicit EditorPage(TForm1& form, QWidget* parent = nullptr);

    TForm1& form;
    QTabWidget* PageControl2 = nullptr;
    QWidget* zoomSheet = nullptr;
    QWidget* objectViewSheet = nullptr;
    QWidget* spriteEditorSheet = nullptr;

    void SetDefaults();   // start-up defaults of the editor
    void TabSheet3Show(); // the page is shown
    void Timer2Timer();   // 50 ms pulse of the area frame
};

}  // namespace zorp
