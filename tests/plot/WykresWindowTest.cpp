// "Draw function" on the "Table generator" page: the plot's picture, its axes and label, and its errors.
#include "app/uMain.h"
#include "plot/Wykres.h"
#include "support/ScriptedDialogs.h"
#include "support/WindowTestMain.h"
#include "tables/TableGeneratorPage.h"
#include "tables/TablePanel.h"

#include <QComboBox>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>

using namespace zorp;

namespace {

constexpr QRgb ScreenWhite = 0xFFFFFFFFu;
constexpr QRgb ScreenBlack = 0xFF000000u;
constexpr QRgb Navy = 0xFF000080u;

void draw(TForm1& form, const QString& formula, double xMin, double xMax)
{
    TablePanel& panel = *form.tableGenerator->tablePanel;
    panel.fg_cbquot->setEditText(formula);
    panel.fg_xmin->setText(QLocale::system().toString(xMin));
    panel.fg_xmax->setText(QLocale::system().toString(xMax));
    QTest::mouseClick(panel.Button16, Qt::LeftButton);
}

bool allWhite(const QImage& picture)
{
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if (picture.pixel(x, y) != ScreenWhite)
                return false;
    return true;
}

int navyInColumn(const QImage& picture, int x)
{
    int count = 0;
    for (int y = 0; y < picture.height(); ++y)
        count += picture.pixel(x, y) == Navy;
    return count;
}

}  // namespace

class WykresWindowTest : public QObject {
    Q_OBJECT
private slots:
    void controlsOfThePlot()
    {
        TForm1 form;
        auto* panel = form.findChild<QWidget*>("Panel_Table");
        QCOMPARE(panel->geometry(), QRect(368, 0, 361, 529));
        auto* plot = form.findChild<TWykres*>("Wykres1");
        QCOMPARE(plot->parentWidget(), panel);
        QCOMPARE(plot->geometry(), QRect(24, 36, 320, 200));
        QCOMPARE(QString::fromStdString(plot->Rownanie()), QString("sin(x*e)+(sin(x*x)-cos(x/d))"));
        auto* formulas = form.findChild<QComboBox*>("fg_cbquot");
        QVERIFY(formulas->isEditable());
        QStringList items;
        for (int i = 0; i < formulas->count(); ++i)
            items << formulas->itemText(i);
        QCOMPARE(items, QStringList({"sin(x)+sin(x/20)", "sin(x)", "cos(x)", "x*x", "sin(x*e)+(sin(x*x)-cos(x/d))"}));
        // a typed formula confirmed with Enter is used, not added to the list
        formulas->setEditText(QString());
        QTest::keyClicks(formulas->lineEdit(), "x*x*x");
        QTest::keyClick(formulas->lineEdit(), Qt::Key_Return);
        QCOMPARE(formulas->count(), 5);
        QCOMPARE(formulas->currentText(), QString("x*x*x"));
        QVERIFY(form.findChild<QLineEdit*>("fg_xmin"));
        QVERIFY(form.findChild<QLineEdit*>("fg_xmax"));
        QVERIFY(form.findChild<QWidget*>("fg_cbponly"));
        QCOMPARE(form.findChild<QPushButton*>("Button16")->text(), QString("Draw function"));
    }

    void typedFormulaStaysExactlyAsTyped()
    {
        // An editable combo completes inline from its list and, on Enter, swaps in a list entry that matches but
        // for case: the formula box must keep every typed character, and "Draw function" must use that text.
        const struct {
            const char* typed;
            bool enter;
        } cases[] = {{"sin(x)", false}, {"sin(x)", true}, {"x", false}, {"x", true}, {"SIN(X)", true}, {"cos(", false}};
        for (const auto& c : cases) {
            TForm1 form;
            TablePanel& panel = *form.tableGenerator->tablePanel;
            panel.fg_cbquot->setEditText(QString());
            QTest::keyClicks(panel.fg_cbquot->lineEdit(), c.typed);
            if (c.enter)
                QTest::keyClick(panel.fg_cbquot->lineEdit(), Qt::Key_Return);
            const QString message = QString("typed \"%1\"%2").arg(c.typed, c.enter ? " + Enter" : "");
            QVERIFY2(panel.fg_cbquot->currentText() == c.typed, qPrintable(message));
            QVERIFY2(panel.fg_cbquot->lineEdit()->selectedText().isEmpty(), qPrintable(message));
            ScriptedDialogs dialogs;  // "cos(" is refused in the plot's error box
            panel.Button16->click();
            QVERIFY2(panel.Wykres1->Rownanie() == c.typed, qPrintable(message));
            QVERIFY2(form.tableGenerator->tables[0].formula == c.typed, qPrintable(message));
        }
    }

    void drawsTheSquareWithAxesAndLabel()
    {
        ScriptedDialogs dialogs;
        TForm1 form;
        draw(form, "x*x", -6, 3.14);
        QVERIFY(dialogs.errors.isEmpty());
        TWykres& plot = *form.tableGenerator->tablePanel->Wykres1;
        QCOMPARE(plot.var_xMin(), -6.0);
        QCOMPARE(plot.var_xMax(), 3.14);
        const QImage& picture = plot.picture();
        QCOMPARE(picture.size(), QSize(320, 200));
        QCOMPARE(picture.pixel(2, 100), ScreenBlack);    // horizontal axis
        QCOMPARE(picture.pixel(211, 150), ScreenBlack);  // vertical axis at the first column right of zero
        QCOMPARE(picture.pixel(211, 199), ScreenBlack);
        QVERIFY(navyInColumn(picture, 1) > 0);     // the curve starts at the top
        QVERIFY(picture.pixel(1, 1) == Navy || picture.pixel(1, 0) == Navy);
        int labelPixels = 0;                       // "max Y = 36.000" right of the axis
        for (int y = 0; y < 14; ++y)
            for (int x = 214; x < 319; ++x)
                labelPixels += picture.pixel(x, y) != ScreenWhite && picture.pixel(x, y) != Navy;
        QVERIFY(labelPixels > 20);
    }

    void rangeRightOfZeroHasNoVerticalAxis()
    {
        ScriptedDialogs dialogs;
        TForm1 form;
        draw(form, "sin(x)", 1, 5);
        const QImage& picture = form.tableGenerator->tablePanel->Wykres1->picture();
        for (int x = 0; x < 320; ++x)
            QVERIFY(picture.pixel(x, 20) != ScreenBlack);
    }

    void failingFormulasLeaveThePictureCleared()
    {
        struct Row { const char* formula; const char* error; };
        const Row rows[] = {
            {"x*x", nullptr},                      // draws first, so each row starts from a drawn picture
            {"x/0", "Floating point division by zero"},
            {"0/0", "Invalid floating point operation"},
            {"", "Index out of range"},
            {"2x", "'2x' is not a valid floating point value"},
            {"(x", nullptr},                       // unbalanced: no message
            {"1+2+3+4+5+6+7+8+9+10", nullptr},     // 10 tokens: no message
        };
        ScriptedDialogs dialogs;
        TForm1 form;
        const QImage& picture = form.tableGenerator->tablePanel->Wykres1->picture();
        for (const Row& row : rows) {
            draw(form, "x*x", -6, 3.14);
            QVERIFY(!allWhite(picture));
            dialogs.errors.clear();
            draw(form, row.formula, -6, 3.14);
            if (QString(row.formula) == "x*x")
                continue;
            QVERIFY2(allWhite(picture), row.formula);
            QCOMPARE(dialogs.errors.size(), row.error ? 1 : 0);
            if (row.error)
                QVERIFY2(dialogs.errors.first().contains(row.error), qPrintable(dialogs.errors.first()));
        }
    }

    void xRangeThatIsNoNumberIsAConversionError()
    {
        ScriptedDialogs dialogs;
        TForm1 form;
        TablePanel& panel = *form.tableGenerator->tablePanel;
        panel.fg_cbquot->setEditText("cos(x)");
        panel.fg_xmin->setText("abc");
        QTest::mouseClick(panel.Button16, Qt::LeftButton);
        QCOMPARE(dialogs.errors, QStringList({"'abc' is not a valid floating point value"}));
        // the table keeps the formula stored before the error; the plot was not handed anything yet
        QCOMPARE(QString::fromStdString(form.tableGenerator->tables[0].formula), QString("cos(x)"));
        QCOMPARE(QString::fromStdString(panel.Wykres1->Rownanie()), QString(PlotModel::DefaultFormula));
    }

    void drawsWhatTheSessionsPlotSettingsHold()
    {
        // The plot keeps no formula or range of its own: settings changed through the document are what it
        // draws, with no copy into the plot, the same picture as "Draw function" of that formula and range.
        const struct {
            const char* formula;
            double xMin, xMax;
        } cases[] = {{"x*x", -6, 3.14}, {"sin(x)", -3.14, 3.14}, {"cos(x)*a", 2, 20}};
        for (const auto& c : cases) {
            const QString message = QString("%1 over %2..%3").arg(c.formula).arg(c.xMin).arg(c.xMax);
            ScriptedDialogs dialogs;
            TForm1 drawn;
            draw(drawn, c.formula, c.xMin, c.xMax);
            const QImage expected = drawn.tableGenerator->tablePanel->Wykres1->picture().copy();

            TForm1 form;
            form.document.edit(Change::TableFields, [&c](Session& work) {
                work.plot.Rownanie = c.formula;
                work.plot.var_xMin = c.xMin;
                work.plot.var_xMax = c.xMax;
            });
            TWykres& plot = *form.tableGenerator->tablePanel->Wykres1;
            QVERIFY2(plot.Rownanie() == c.formula, qPrintable(message));
            QVERIFY2(plot.var_xMin() == c.xMin && plot.var_xMax() == c.xMax, qPrintable(message));
            plot.canvas().fillRect(QRect(0, 0, plot.width(), plot.height()));
            plot.PokazWykres();
            QVERIFY2(plot.picture() == expected, qPrintable(message));
            QVERIFY2(dialogs.errors.isEmpty(), qPrintable(message));
        }
    }
};

ZORP_WINDOW_TEST_MAIN(WykresWindowTest)
#include "WykresWindowTest.moc"
