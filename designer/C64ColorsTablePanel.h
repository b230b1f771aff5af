// The "Edit C64 colors for sprites" panel shown over the canvas: a grid with one column per frame holding its
// three C64 colours; "SET Colors" checks every cell before it writes any back.
#pragma once
#include <QFrame>

class QPushButton;
class QTableWidget;

namespace zorp {

class DesignerPage;

class C64ColorsTablePanel : public QFrame {
public:
    C64ColorsTablePanel(DesignerPage& page, QWidget* parent);

    QTableWidget* StringGrid1 = nullptr;  // row 0 and column 0 are the fixed headers
    QPushButton* Button34 = nullptr;      // "Cancel"
    QPushButton* Button35 = nullptr;      // "SET Colors"

    void C64ColorsTable();
    void Button35Click();
    void Button34Click();

private:
    DesignerPage& page_;
};

}  // namespace zorp
