// The "Table Workshop" page: freehand table drawing on its inner page "TabSheet9".
#pragma once
#include <QWidget>

class QTabWidget;

namespace zorp {

class TForm1;

class TableWorkshopPage : public QWidget {
public:
    explicit TableWorkshopPage(TForm1& form, QWidget* parent = nullptr);

    TForm1& form;
    QTabWidget* PageControl3 = nullptr;
    QWidget* TabSheet9 = nullptr;

    void SetIdle();  // start-up: nothing being recorded
};

}  // namespace zorp
