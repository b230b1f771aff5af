// The "Table generator" page: the formula plot, the six value tables, the sample animation and the table export.
#pragma once
#include <QWidget>

namespace zorp {

class TForm1;

class TableGeneratorPage : public QWidget {
public:
    explicit TableGeneratorPage(TForm1& form, QWidget* parent = nullptr);

    TForm1& form;

    void SetAnimationStartPositions();  // start-up: both position tables get 3 x i
    void SetTable1Defaults();           // start-up: table 1, the selectors, the table shown
    void Timer1Timer();                 // 12 ms animation tick
};

}  // namespace zorp
