// The table panel of the "Table generator" page: the formula plot with its formula and X range, and the
// value-table controls below it.
#pragma once
#include <QFrame>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

namespace zorp {

class TableGeneratorPage;
class TWykres;

class TablePanel : public QFrame {
public:
    explicit TablePanel(TableGeneratorPage& page);

    // The top strip (y 0..32) holds "Selected table:"; the value-table controls go below y 300.
    TWykres* Wykres1 = nullptr;         // 320 x 200 at (24, 36)
    QComboBox* fg_cbquot = nullptr;     // "Y=": the formula, editable, with the list of ready formulas
    QLineEdit* fg_xmin = nullptr;       // "X min."
    QLineEdit* fg_xmax = nullptr;       // "X max."
    QCheckBox* fg_cbponly = nullptr;    // "Positive only": stored with the table, no effect on the drawing
    QPushButton* Button16 = nullptr;    // "Draw function"

    // "Draw function": stores into the selected table, hands the formula and X range to the plot,
    // clears the picture and draws. A text in "X min." or "X max." that is no number is a ConvertError.
    void Button16Click();
    // The formula and X range of the session's last "Draw function" into the plot, which draws them.
    void DrawPlot();

    // A real number typed with the user's decimal separator.
    static double readReal(const QLineEdit* edit);

private:
    TableGeneratorPage& page_;
};

}  // namespace zorp
