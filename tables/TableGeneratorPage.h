// The "Table generator" page: the formula plot, the six value tables, the sample animation and the table export.
#pragma once
#include <QWidget>

namespace zorp {

class TForm1;
class TablePanel;

class TableGeneratorPage : public QWidget {
public:
    explicit TableGeneratorPage(TForm1& form, QWidget* parent = nullptr);

    TForm1& form;
    TablePanel* tablePanel = nullptr;  // (368, 0): the formula plot and the value tables

    void SetAnimationStartPositions();  // start-up: both position tables get 3 x i
    void SetTable1Defaults();           // start-up: table 1, the selectors, the table shown
    void Timer1Timer();                 // 12 ms animation tick

    // "Draw function", first step: the formula, "Positive only" and the X range go into the selected table.
    void StoreDrawnFormula();
};

}  // namespace zorp
