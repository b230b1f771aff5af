// The "Table generator" page: the tables as the page shows them, the refusals, the animation and the table files.
#include "app/uMain.h"
#include "plot/Wykres.h"
#include "support/ScriptedDialogs.h"
#include "support/WindowTestMain.h"
#include "tables/AnimationPanel.h"
#include "tables/TableGeneratorPage.h"
#include "tables/TablePanel.h"
#include "widgets/ImageControl.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QLocale>
#include <algorithm>
#include <limits>

using namespace zorp;

namespace {

QString text(TForm1& form, const char* name) { return form.findChild<QLineEdit*>(name)->text(); }
bool checked(TForm1& form, const char* name) { return form.findChild<QCheckBox*>(name)->isChecked(); }
void type(TForm1& form, const char* name, const QString& value) { form.findChild<QLineEdit*>(name)->setText(value); }
void click(TForm1& form, const char* name) { QTest::mouseClick(form.findChild<QPushButton*>(name), Qt::LeftButton); }

void selectTable(TForm1& form, const QString& item)
{
    auto* box = form.findChild<QComboBox*>("fg_seltab");
    box->setEditText(item);
}

// The formula drawn with "Draw function" over the range the page shows.
void draw(TForm1& form, const QString& formula)
{
    form.tableGenerator->tablePanel->fg_cbquot->setEditText(formula);
    click(form, "Button16");
}

QByteArray readAll(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

}  // namespace

class TableGeneratorWindowTest : public QObject {
    Q_OBJECT
private slots:
    void table1AndTable2AsLoadedAfterStartUp()
    {
        TForm1 form;
        QCOMPARE(form.findChild<QComboBox*>("fg_seltab")->currentText(), QString("Table 1"));
        QCOMPARE(form.findChild<QComboBox*>("fg_srcX")->currentText(), QString("Table 1"));
        QCOMPARE(form.findChild<QComboBox*>("fg_srcY")->currentText(), QString("Table 1"));
        const QStringList table1 = {text(form, "fg_omin"), text(form, "fg_omax"), text(form, "fg_vstart"),
                                    text(form, "fg_vend"), text(form, "fg_olnt"), text(form, "fg_offs")};
        QCOMPARE(table1, QStringList({"50", "224", "0", "190", "256", "0"}));
        QVERIFY(checked(form, "fg_cbinv"));
        QVERIFY(!checked(form, "fg_cbapprox"));
        auto* grid = form.findChild<QTableWidget*>("fg_sg1");
        QCOMPARE(grid->columnCount(), 8);
        QCOMPARE(grid->rowCount(), 32);
        QCOMPARE(grid->columnWidth(0), 32);
        QCOMPARE(grid->rowHeight(0), 18);
        QVERIFY(grid->item(0, 0) == nullptr);  // empty until the first generation

        selectTable(form, "Table 2");
        const QStringList table2 = {text(form, "fg_omin"), text(form, "fg_omax"), text(form, "fg_vstart"),
                                    text(form, "fg_vend"), text(form, "fg_olnt"), text(form, "fg_offs")};
        QCOMPARE(table2, QStringList({"0", "0", "0", "0", "0", "0"}));
        QVERIFY(!checked(form, "fg_cbinv"));
        QVERIFY(!checked(form, "fg_cbapprox"));
    }

    void drawFunctionStoresIntoTheSelectedTable()
    {
        TForm1 form;
        TablePanel& panel = *form.tableGenerator->tablePanel;
        const QLocale locale = QLocale::system();
        QCOMPARE(panel.fg_cbquot->currentText(), QString("sin(x)"));
        QCOMPARE(panel.fg_xmin->text(), "-3" + locale.decimalPoint() + "14000010490417");
        QVERIFY(!panel.fg_cbponly->isChecked());

        selectTable(form, "Table 3");
        panel.fg_cbquot->setEditText("x*x");
        panel.fg_cbponly->setChecked(true);
        panel.fg_xmin->setText(locale.toString(-1.5));
        panel.fg_xmax->setText(locale.toString(0.1));
        click(form, "Button16");
        const ValueTable& table3 = form.tableGenerator->tables[2];
        QCOMPARE(table3.formula, std::string("x*x"));
        QVERIFY(table3.ponly);
        QCOMPARE(table3.xmin, -1.5f);
        QCOMPARE(table3.xmax, 0.1f);
        QCOMPARE(panel.Wykres1->var_xMax(), 0.1);  // the plot keeps the unrounded double

        selectTable(form, "Table 1");
        selectTable(form, "Table 3");
        QCOMPARE(panel.fg_xmax->text(), "0" + locale.decimalPoint() + "100000001490116");
        QCOMPARE(form.tableGenerator->tables[0].formula, std::string("sin(x)"));
    }

    void constantFormulaWithInvertAndOffset()
    {
        TForm1 form;
        draw(form, "5");
        type(form, "fg_omax", "224");
        type(form, "fg_offs", "2");
        form.findChild<QCheckBox*>("fg_cbinv")->setChecked(true);
        click(form, "btn_Gen");
        const ValueTable& table1 = form.tableGenerator->tables[0];
        for (int i = 0; i < 256; ++i)
            QCOMPARE(table1.values[i], 226);
        auto* grid = form.findChild<QTableWidget*>("fg_sg1");
        QCOMPARE(grid->item(0, 0)->text(), QString("226"));
        QCOMPARE(grid->item(31, 7)->text(), QString("226"));
    }

    void startEndRampAndAShorterTable()
    {
        ScriptedDialogs dialogs;
        TForm1 form;
        auto* grid = form.findChild<QTableWidget*>("fg_sg1");
        draw(form, "1");
        form.findChild<QCheckBox*>("fg_cbinv")->setChecked(false);
        form.findChild<QCheckBox*>("fg_cbapprox")->setChecked(true);
        click(form, "btn_Gen");
        QVERIFY(dialogs.errors.isEmpty());
        QCOMPARE(form.tableGenerator->tables[0].values[0], 0);
        QCOMPARE(form.tableGenerator->tables[0].values[255], 189);
        QCOMPARE(grid->item(31, 7)->text(), QString("189"));

        // length 16: entries 0..15 anew, the grid's rows 2..31 keep the ramp
        type(form, "fg_olnt", "16");
        form.findChild<QCheckBox*>("fg_cbapprox")->setChecked(false);
        click(form, "btn_Gen");
        QCOMPARE(grid->item(1, 7)->text(), QString("0"));
        QCOMPARE(grid->item(2, 0)->text(), QString::number(16 * 190 / 256));
        QCOMPARE(grid->item(31, 7)->text(), QString("189"));
        QCOMPARE(form.tableGenerator->tables[0].length, 16);
    }

    void invertKeptPerTable()
    {
        TForm1 form;
        draw(form, "sin(x)");
        form.findChild<QCheckBox*>("fg_cbinv")->setChecked(false);
        click(form, "btn_Gen");
        selectTable(form, "Table 2");
        type(form, "fg_olnt", "8");
        form.findChild<QCheckBox*>("fg_cbinv")->setChecked(true);
        click(form, "btn_Gen");
        selectTable(form, "Table 1");
        QVERIFY(!checked(form, "fg_cbinv"));
        selectTable(form, "Table 2");
        QVERIFY(checked(form, "fg_cbinv"));
        QCOMPARE(text(form, "fg_olnt"), QString("8"));
    }

    void sineTableSpansTheOutputAndRestartsTheAnimation()
    {
        TForm1 form;
        AnimationPanel& animation = *form.tableGenerator->animation;
        animation.fg_cbanim->setChecked(true);
        animation.Timer1Timer();
        QCOMPARE(animation.state.posX[0], 1);
        click(form, "Button16");  // Table 1 as it starts: sin(x) over -3.14..3.14
        click(form, "btn_Gen");
        const ValueTable& table1 = form.tableGenerator->tables[0];
        const auto [low, high] = std::minmax_element(table1.values.begin(), table1.values.begin() + 256);
        QCOMPARE(*high, 224);   // the sample minimum, inverted
        QCOMPARE(*low, 50);     // the sample maximum: 224 - 174
        QCOMPARE(animation.state.posX[0], 0);  // restarted
        QCOMPARE(animation.state.posY[0], 64);
    }

    // A reopened project generates what it generated before it was saved: the plot is drawn again on opening.
    void reopenedProjectGeneratesWhatItGeneratedBefore()
    {
        for (const char* formula : {"sin(x)", "x*x-a", "tg(x)"}) {
            ScriptedDialogs dialogs;
            QTemporaryDir dir;
            const QString path = dir.filePath("table.zorp");
            std::array<int32_t, TableCapacity> before{};
            {
                TForm1 form;
                type(form, "fg_olnt", "16");
                draw(form, formula);
                click(form, "btn_Gen");
                before = form.tableGenerator->tables[0].values;
                QVERIFY(form.SaveProjectFile(path));
            }
            TForm1 form;
            QVERIFY(form.OpenProjectFile(path));
            form.tableGenerator->tables[0].values.fill(0);
            click(form, "btn_Gen");
            QVERIFY2(form.tableGenerator->tables[0].values == before, formula);
            QVERIFY(dialogs.errors.isEmpty());
        }
    }

    void evaluatorErrorLeavesTheTable()
    {
        ScriptedDialogs dialogs;
        TForm1 form;
        draw(form, "1/x");
        type(form, "fg_olnt", "2");  // x = -3.14, 0: division by zero at the second sample
        click(form, "btn_Gen");
        QCOMPARE(dialogs.errors.size(), 1);
        QCOMPARE(form.tableGenerator->tables[0].values[0], 0);
    }

    void overflowIsReportedAsThePlotReportsItAndChangesNoEntry()
    {
        for (const char* formula : {"x*1e307", "sin(x)*1e308"}) {
            ScriptedDialogs dialogs;
            TForm1 form;
            ValueTable& table1 = form.tableGenerator->tables[0];
            table1.values.fill(7);
            const QLocale locale = QLocale::system();
            type(form, "fg_xmin", locale.toString(-10));
            type(form, "fg_xmax", locale.toString(10));
            draw(form, formula);
            QCOMPARE(dialogs.errors.size(), 1);
            click(form, "btn_Gen");  // Length 256, Min 50, Max 224, Invert on
            QCOMPARE(dialogs.errors.size(), 2);
            QCOMPARE(dialogs.errors[1], dialogs.errors[0]);
            QCOMPARE(dialogs.errors[1], QString("Floating point overflow"));
            QVERIFY(std::all_of(table1.values.begin(), table1.values.end(), [](int32_t v) { return v == 7; }));
        }
    }

    void xLimitsBecomeTheNearestFloatOrAreRefused()
    {
        ScriptedDialogs dialogs;
        TForm1 form;
        TablePanel& panel = *form.tableGenerator->tablePanel;
        const QString point = QLocale::system().decimalPoint();
        selectTable(form, "Table 3");
        panel.fg_xmin->setText("-3" + point + "4028235e38");
        panel.fg_xmax->setText("3" + point + "40282356e38");  // just below the rounding boundary
        draw(form, "x");
        QVERIFY2(dialogs.errors.isEmpty(), qPrintable(dialogs.errors.join("; ")));
        const ValueTable& table3 = form.tableGenerator->tables[2];
        QCOMPARE(table3.xmin, -std::numeric_limits<float>::max());
        QCOMPARE(table3.xmax, std::numeric_limits<float>::max());
        selectTable(form, "Table 1");
        selectTable(form, "Table 3");
        QVERIFY(!panel.fg_xmin->text().contains("inf"));
        draw(form, "x");  // the shown text draws again
        QVERIFY2(dialogs.errors.isEmpty(), qPrintable(dialogs.errors.join("; ")));
        QCOMPARE(table3.xmin, -std::numeric_limits<float>::max());

        panel.fg_xmin->setText("-1e39");
        draw(form, "x*x");
        QCOMPARE(dialogs.errors.size(), 1);
        QVERIFY2(dialogs.errors[0].contains("X min. -1e39") && dialogs.errors[0].contains("32-bit float"),
                 qPrintable(dialogs.errors[0]));
        QCOMPARE(table3.xmin, -std::numeric_limits<float>::max());  // kept
    }

    void tickAfterAFailedGenerationUsesEachSquaresPosition()
    {
        ScriptedDialogs dialogs;
        TForm1 form;
        AnimationPanel& panel = *form.tableGenerator->animation;
        ValueTable& table1 = form.tableGenerator->tables[0];
        for (int i = 0; i < 256; ++i)
            table1.values[i] = 24 + i;
        click(form, "Button18");  // X indices 0, 32, ..., 224
        const QLocale locale = QLocale::system();
        type(form, "fg_xmin", locale.toString(-10));
        type(form, "fg_xmax", locale.toString(10));
        draw(form, "x*1e307");
        type(form, "fg_olnt", "16");
        click(form, "btn_Gen");  // stores Length 16, then fails
        QCOMPARE(table1.length, 16);
        QCOMPARE(dialogs.errors.size(), 2);
        panel.fg_cbanim->setChecked(true);
        panel.Timer1Timer();
        for (int k = 0; k < AnimationSquares; ++k)
            QCOMPARE(panel.squares[k]->pos().x(), 32 * k);
        QCOMPARE(panel.state.posX[0], 1);
        QCOMPARE(panel.state.posX[1], 0);
    }

    void lengthOutsideTheTableIsRefused()
    {
        for (const char* length : {"0", "1025", "-3"}) {
            ScriptedDialogs dialogs;
            TForm1 form;
            type(form, "fg_omin", "10");
            type(form, "fg_olnt", length);
            click(form, "btn_Gen");
            QCOMPARE(dialogs.errors.size(), 1);
            QVERIFY2(dialogs.errors[0].contains("1..1024"), qPrintable(dialogs.errors[0]));
            QCOMPARE(form.tableGenerator->tables[0].omin, 50);  // nothing stored
            QCOMPARE(form.tableGenerator->tables[0].length, 256);
        }
    }

    void aTableNameThatNamesNoTableDoesNothing()
    {
        ScriptedDialogs dialogs;
        TForm1 form;
        const ValueTables before = form.tableGenerator->tables;
        selectTable(form, "Table 7");
        QCOMPARE(form.tableGenerator->SelectedTableIndex(), -1);
        QCOMPARE(text(form, "fg_omin"), QString("50"));  // the page keeps what it showed
        type(form, "fg_omin", "1");
        for (const char* button : {"btn_Gen", "fg_SaveTB", "Button31"})
            click(form, button);
        QVERIFY(dialogs.errors.isEmpty());
        QVERIFY(dialogs.saveCalls.empty());
        QVERIFY(dialogs.okCancelTexts.isEmpty());
        for (int t = 0; t < TableCount; ++t)
            QVERIFY(form.tableGenerator->tables[t].omin == before[t].omin);
    }

    void setAndTickFollowTheTable()
    {
        TForm1 form;
        AnimationPanel& panel = *form.tableGenerator->animation;
        ValueTable& table1 = form.tableGenerator->tables[0];
        for (int i = 0; i < 256; ++i)
            table1.values[i] = 24 + i;
        // "Animate" without "SET": the start-up positions 0, 3, ..., 21
        panel.fg_cbanim->setChecked(true);
        panel.Timer1Timer();
        QCOMPARE(panel.squares[7]->pos(), QPoint(21, 24 + 21 - 50));

        click(form, "Button18");
        QCOMPARE(panel.state.posX[1], 32);
        QCOMPARE(panel.state.posY[6], 0);
        panel.Timer1Timer();
        QCOMPARE(panel.squares[1]->pos(), QPoint(32, 24 + 96 - 50));
        QCOMPARE(panel.state.posX[1], 33);

        panel.fg_sprcnt->setValue(3);  // restarts and hides squares 4..8, which keep moving
        QCOMPARE(panel.state.posX[1], 32);
        QVERIFY(!panel.squares[2]->isHidden());
        QVERIFY(panel.squares[3]->isHidden());
        panel.Timer1Timer();
        QCOMPARE(panel.state.posX[7], 225);

        panel.fg_cbanim->setChecked(false);  // frozen
        panel.Timer1Timer();
        QCOMPARE(panel.state.posX[7], 225);
    }

    void rangeEditWithoutIntegerIsReportedOnce()
    {
        ScriptedDialogs dialogs;
        TForm1 form;
        AnimationPanel& panel = *form.tableGenerator->animation;
        panel.fg_srcX->setCurrentIndex(RangeSource);
        QCOMPARE(panel.state.posX[0], 24);
        panel.fg_maxx->setText("3x4");
        panel.fg_cbanim->setChecked(true);
        panel.Timer1Timer();
        panel.Timer1Timer();
        QCOMPARE(dialogs.errors, QStringList({"'3x4' is not a valid integer value"}));
        QVERIFY(!panel.fg_cbanim->isChecked());
        QCOMPARE(panel.state.posX[0], 24);

        // "SET" with an offset that is no integer: reported, positions kept
        panel.fg_sprofs->setText("x");
        click(form, "Button18");
        QCOMPARE(dialogs.errors.size(), 2);
        QCOMPARE(panel.state.posX[1], 24 + 32);
    }

    void backgroundBitmap()
    {
        ScriptedDialogs dialogs;
        QTemporaryDir folder;
        TForm1 form;
        AnimationPanel& panel = *form.tableGenerator->animation;
        QImage picture(400, 100, QImage::Format_RGB32);
        picture.fill(qRgb(0, 0, 255));
        const QString path = folder.filePath("back.bmp");
        QVERIFY(picture.save(path));
        QVERIFY(panel.fg_bmp->isHidden());

        dialogs.openAnswers = {path};
        click(form, "Button17");
        QCOMPARE(dialogs.openCalls.at(0).filter, QString("Bitmap Files|*.bmp"));
        QVERIFY(!panel.fg_bmp->isHidden());
        QVERIFY(panel.fg_cbbmp->isChecked());
        QCOMPARE(panel.fg_bmp->picture().size(), QSize(320, 100));  // clipped to the area
        QTest::mouseClick(panel.fg_cbbmp, Qt::LeftButton);
        QVERIFY(panel.fg_bmp->isHidden());

        dialogs.openAnswers = {folder.filePath("missing.bmp")};
        click(form, "Button17");
        QCOMPARE(dialogs.errors.size(), 1);
        QVERIFY(panel.fg_bmp->isHidden());
        QCOMPARE(panel.fg_bmp->picture().pixel(0, 0), qRgb(0, 0, 255));
    }

    void rawTableFile()
    {
        ScriptedDialogs dialogs;
        QTemporaryDir folder;
        TForm1 form;
        ValueTable& table1 = form.tableGenerator->tables[0];
        table1.values[0] = 300;
        table1.values[255] = -1;
        const QString path = folder.filePath("table_01.ztb");
        dialogs.saveAnswers.push_back(path);
        click(form, "fg_SaveTB");
        QCOMPARE(dialogs.saveCalls.size(), size_t(1));
        const SaveDialogSetup& setup = dialogs.saveCalls[0];
        QCOMPARE(QStringList({setup.defaultExt, setup.fileName, setup.filter, setup.title}),
                 QStringList({".ztb", "table_01", "ZTB (ZORP Table File)|*.ztb", "Save Table as.."}));
        const QByteArray bytes = readAll(path);
        QCOMPARE(bytes.size(), 514);
        QCOMPARE(bytes.left(3), QByteArray("\x00\x10\x2C", 3));
        QCOMPARE(bytes.at(2 + 255), char(0xFF));
        QCOMPARE(bytes.at(258), char(0x01));
        QCOMPARE(bytes.at(258 + 255), char(0x00));
    }

    void tableProgramFile()
    {
        ScriptedDialogs dialogs;
        QTemporaryDir folder;
        TForm1 form;
        form.startDirectory = folder.path().toStdString();
        QFile displayer(folder.filePath("tbldisp.prg"));
        QVERIFY(displayer.open(QIODevice::WriteOnly));
        displayer.write(QByteArray("\x00\x10\xEA\xEA\xEA", 5));
        displayer.close();
        const QString path = folder.filePath("table.prg");
        dialogs.saveAnswers.push_back(path);
        click(form, "Button31");
        QVERIFY(dialogs.okCancelTexts.isEmpty());
        const SaveDialogSetup& setup = dialogs.saveCalls.at(0);
        QCOMPARE(QStringList({setup.defaultExt, setup.fileName, setup.filter, setup.title}),
                 QStringList({".prg", "table", "PRG (ZORP table+displayer File)|*.prg|Save to disk image (.d64)|*.d64",
                              "Save table + displayer (SYS4096 to RUN).."}));
        QCOMPARE(form.findChild<QPushButton*>("Button31")->toolTip(), QString("SYS4096 on C64 to RUN"));
        const QByteArray bytes = readAll(path);
        QCOMPARE(bytes.size(), 770);
        QCOMPARE(bytes.left(6), QByteArray("\x00\x10\xEA\xEA\xEA\x01", 6));
        QCOMPARE(bytes.mid(254, 4), QByteArray("\x20\x00\x01\x08", 4));

        // "Offset between sprites" that holds no integer: reported before the dialog, nothing written
        form.tableGenerator->animation->fg_sprofs->setText("?");
        click(form, "Button31");
        QCOMPARE(dialogs.errors, QStringList({"'?' is not a valid integer value"}));
        QCOMPARE(dialogs.saveCalls.size(), size_t(1));
    }
};

ZORP_WINDOW_TEST_MAIN(TableGeneratorWindowTest)
#include "TableGeneratorWindowTest.moc"
