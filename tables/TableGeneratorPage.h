// The "Table generator" page: the formula plot, the six value tables, the sample animation and the table export.
#pragma once
#include "document/ValueTable.h"
#include "tables/Generation.h"
#include <QWidget>

class QCheckBox;
class QComboBox;
class QFrame;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace zorp {

class Document;
class PageHost;
class AnimationPanel;
class TablePanel;

class TableGeneratorPage : public QWidget {
public:
    TableGeneratorPage(Document& document, PageHost& host, QWidget* parent = nullptr);

    Document& document;
    PageHost& host;  // what only the window has
    ValueTables& tables;  // the session's

    AnimationPanel* animation = nullptr;
    TablePanel* tablePanel = nullptr;  // (368, 0): the formula plot and the value tables
    QComboBox* fg_seltab = nullptr;
    QLineEdit* fg_omin = nullptr;
    QLineEdit* fg_omax = nullptr;
    QCheckBox* fg_cbinv = nullptr;
    QLineEdit* fg_vstart = nullptr;
    QLineEdit* fg_vend = nullptr;
    QCheckBox* fg_cbapprox = nullptr;
    QLineEdit* fg_olnt = nullptr;
    QLineEdit* fg_offs = nullptr;
    QPushButton* btn_Gen = nullptr;
    QTableWidget* fg_sg1 = nullptr;
    QPushButton* Button31 = nullptr;    // "Save table with displayer"
    QPushButton* fg_SaveTB = nullptr;   // "Save table"
    QPushButton* fg_c64preview = nullptr;  // "Preview on C64", right of "Save table with displayer"

    void SetAnimationStartPositions();  // start-up: both position tables get 3 x i
    void SetTable1Defaults();           // start-up: table 1, the selectors, the table shown
    // The session's tables, plot and animation: the selected table's values, the plot of the last "Draw function"
    // drawn again, the background picture, the squares at their start positions.
    void ShowSession();
    void Timer1Timer();                 // 12 ms animation tick

    // The table "Selected table:" names, or nullptr when its text names none of the six (then loading, storing,
    // generating and saving do nothing).
    ValueTable* SelectedTable();
    int SelectedTableIndex() const;

    void ReadTable();          // loads the page's fields from the selected table
    void fg_seltabChange() { ReadTable(); }
    void StoreDrawnFormula();  // first step of "Draw function": formula, "Positive only", X range into the table
    void btn_GenClick();
    void ShowValues(const ValueTable& table);  // the first 256 entries into the grid
    void fg_SaveTBClick();
    void Button31Click();
    void fg_c64previewClick();  // the program "Save table with displayer" writes, on the emulated C64

private:
    void buildTableControls(TablePanel* panel);
};

}  // namespace zorp
