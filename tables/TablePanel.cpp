#include "tables/TablePanel.h"

#include "document/Document.h"
#include "model/NumberText.h"
#include "plot/Wykres.h"
#include "tables/TableGeneratorPage.h"
#include "widgets/Guarded.h"
#include "widgets/PageHost.h"
#include "widgets/Widgets.h"

#include <QLocale>

namespace zorp {

TablePanel::TablePanel(TableGeneratorPage& page) : QFrame(&page), page_(page)
{
    setObjectName("Panel_Table");
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Raised);
    setGeometry(368, 0, 361, 529);

    Wykres1 = new TWykres(this, "Wykres1", QRect(24, 36, 320, 200));
    Wykres1->show(page_.document.work().plot);  // the plot draws the session's formula and range

    makeLabel(this, "Label_Y", "Y=", 24, 247);
    fg_cbquot = makeCombo(this, "fg_cbquot", 44, 244, 212, 21);
    fg_cbquot->setEditable(true);
    fg_cbquot->setInsertPolicy(QComboBox::NoInsert);  // the list stays the five ready formulas
    // A typed formula stays exactly as typed: no completion from the list (inline, and case-blind on Enter).
    fg_cbquot->setCompleter(nullptr);
    fg_cbquot->addItems({"sin(x)+sin(x/20)", "sin(x)", "cos(x)", "x*x", "sin(x*e)+(sin(x*x)-cos(x/d))"});
    fg_cbquot->setCurrentIndex(-1);
    fg_cbquot->setEditText(QString());
    Button16 = makeButton(this, "Button16", "Draw function", 262, 243, 84, 23);

    const QLocale locale = QLocale::system();
    makeLabel(this, "Label_XMin", "X min.", 24, 275);
    // wide enough for a stored float's whole 15-digit text ("-3.14000010490417")
    fg_xmin = makeEdit(this, "fg_xmin", locale.toString(-20.5), 62, 272, 118, 21);
    makeLabel(this, "Label_XMax", "X max.", 190, 275);
    fg_xmax = makeEdit(this, "fg_xmax", locale.toString(20.5), 230, 272, 116, 21);
    fg_cbponly = makeCheckBox(this, "fg_cbponly", "Positive only", 252, 296, 96, 21, false);

    connect(Button16, &QPushButton::clicked, this, [this] { guarded([this] { Button16Click(); }); });
}

double TablePanel::readReal(const QLineEdit* edit)
{
    return strToFloat(edit->text().toStdString(), userDecimalSeparator());
}

void TablePanel::Button16Click()
{
    page_.StoreDrawnFormula();
    PlotSettings& plot = page_.document.work().plot;
    const double xMin = readReal(fg_xmin);
    const double xMax = readReal(fg_xmax);
    plot.Rownanie = plot.fg_cbquot;
    plot.var_xMin = xMin;
    plot.var_xMax = xMax;
    plot.drawn = true;
    DrawPlot();
}

void TablePanel::DrawPlot()
{
    Canvas canvas = Wykres1->canvas();
    canvas.fillRect(QRect(0, 0, Wykres1->width(), Wykres1->height()));
    Wykres1->update();
    Wykres1->PokazWykres();
}

}  // namespace zorp
