// "Set colors for multiple sprites" and "Edit C64 colors for sprites", driven through the window.
#include "app/uMain.h"
#include "designer/BatchColorsPanel.h"
#include "designer/C64ColorsTablePanel.h"
#include "designer/DesignerPage.h"
#include "designer/GlobalsStrip.h"
#include "support/ScriptedDialogs.h"
#include "support/WindowTestMain.h"
#include "widgets/Widgets.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTextEdit>

using namespace zorp;

namespace {

void enter(QWidget* box)
{
    QFocusEvent event(QEvent::FocusIn, Qt::TabFocusReason);
    QApplication::sendEvent(box, &event);
}

QString cell(QTableWidget* grid, int row, int column) { return grid->item(row, column) ? grid->item(row, column)->text() : QString(); }

}  // namespace

class BatchColorsPanelWindowTest : public QObject {
    Q_OBJECT
private slots:
    void oneFrameDoesNotOpenThePanel()
    {
        TForm1 form;
        form.model.current().frameCount = 1;
        form.findChild<QAction*>("Copycolorstoothersprites1")->trigger();
        QVERIFY(form.designer->batchColors->isHidden());
    }

    void openingTakesTheSelectedFramesRules()
    {
        TForm1 form;
        form.show();
        BatchColorsPanel* panel = form.designer->batchColors;
        DesignSprite& frame = form.model.frame(4);
        frame.pcColor1 = 0x0000FF;
        frame.pcColor2 = 0x00FF00;
        frame.pcColor3 = 0xFF0000;
        frame.c64Color2 = 5;
        form.model.state.selectedFrame = 4;
        panel->sc_cbmode->setCurrentIndex(2);
        form.designer->Copycolorstoothersprites1Click();
        QVERIFY(panel->isVisible());
        QCOMPARE(panel->sc_from->text(), QString("0"));
        QCOMPARE(panel->sc_to->text(), QString("4"));
        QCOMPARE(swatchColor(panel->sc_PCCol), 0x0000FFu);
        QCOMPARE(swatchColor(panel->sc_PCCol3), 0xFF0000u);
        QCOMPARE(panel->sc_C642->text(), QString("5"));
        QCOMPARE(swatchColor(panel->shp_scc642), form.model.palette[5]);
        QCOMPARE(panel->sc_cbmode->currentText(), QString("Don't switch"));
        QCOMPARE(form.focusWidget(), panel->sc_C64);
        QCOMPARE(form.findChild<QTextEdit*>("Memo3")->toPlainText().split('\n').first(),
                 QString("This function allows to set pixel-picking rules"));

        // No frame selected: the strip's defaults, colour 2 (pair %11) from $D026, colour 3 (pair %01) from $D025.
        form.session.shared.d025PcColor = 0x00AA00;
        form.session.shared.d026PcColor = 0x0000BB;
        form.designer->globals->D025col->setText("7");
        form.designer->globals->D026col->setText("1");
        form.model.state.selectedFrame = -1;
        form.designer->Copycolorstoothersprites1Click();
        QCOMPARE(panel->sc_to->text(), QString("8"));
        QCOMPARE(panel->sc_C64->text(), QString("0"));
        QCOMPARE(swatchColor(panel->sc_PCCol2), 0x0000BBu);
        QCOMPARE(swatchColor(panel->sc_PCCol3), 0x00AA00u);
        QCOMPARE(panel->sc_C642->text(), QString("1"));
        QCOMPARE(panel->sc_C643->text(), QString("7"));
        QCOMPARE(swatchColor(panel->shp_scc642), form.model.palette[1]);
        QCOMPARE(swatchColor(panel->shp_scc643), form.model.palette[7]);
    }

    void multiSelectedFramesOnlyAndTheMultiColorShortcut()
    {
        TForm1 form;
        form.show();
        BatchColorsPanel* panel = form.designer->batchColors;
        form.model.current().frameCount = 5;
        form.model.multiSelected[1] = 1;
        form.model.multiSelected[3] = 1;
        form.designer->Copycolorstoothersprites1Click();
        panel->findChild<QRadioButton*>("bc_scrg_1")->setChecked(true);
        panel->sc_C64->setText("7");
        emit panel->sc_C64->textEdited("7");
        QCOMPARE(swatchColor(panel->shp_scc64), form.model.palette[7]);
        enter(panel->sc_C642);
        QCOMPARE(panel->sc_cbmode->currentText(), QString("MultiColor"));
        panel->Button8->click();
        QVERIFY(!panel->isVisible());
        for (int i = 0; i < 5; ++i) {
            QCOMPARE(form.model.frame(i).c64Color1, (i == 1 || i == 3) ? 7 : 0);
            QCOMPARE(form.model.frame(i).mode, (i == 1 || i == 3) ? 1 : 0);
        }
        QCOMPARE(form.model.state.selectedFrame, 4);

        enter(panel->sc_to);
        QVERIFY(panel->findChild<QRadioButton*>("bc_scrg_2")->isChecked());
    }

    void aNumberThatIsNoC64ColourIsRefused()
    {
        ScriptedDialogs dialogs;
        TForm1 form;
        form.show();
        BatchColorsPanel* panel = form.designer->batchColors;
        form.designer->Copycolorstoothersprites1Click();
        panel->sc_C643->setText("16");
        panel->Button8->click();
        QCOMPARE(dialogs.errors, QStringList({"'16' is not a C64 colour (0..15)"}));
        QVERIFY(panel->isVisible());
        QCOMPARE(form.focusWidget(), panel->sc_C643);
        panel->sc_C643->setText("y");
        panel->Button8->click();
        QCOMPARE(dialogs.errors.last(), QString("'y' is not a valid integer value"));
        for (int i = 0; i < 9; ++i)
            QCOMPARE(form.model.frame(i).c64Color3, 0);
        panel->Button9->click();
        QVERIFY(!panel->isVisible());
    }

    void c64TableShowsEveryFrameAndWritesBack()
    {
        TForm1 form;
        form.show();
        C64ColorsTablePanel* panel = form.designer->c64ColorsTable;
        form.model.current().frameCount = 2;
        form.model.frame(1).mode = 1;
        form.model.frame(1).c64Color2 = 11;
        form.findChild<QAction*>("EditC64Colorstable1")->trigger();
        QVERIFY(panel->isVisible());
        QTableWidget* grid = panel->StringGrid1;
        QCOMPARE(form.focusWidget(), grid);
        QCOMPARE(grid->columnCount(), 3);
        QCOMPARE(grid->rowCount(), 4);
        QCOMPARE(cell(grid, 1, 0), QString("Color"));
        QCOMPARE(cell(grid, 2, 0), QString("Multi 1"));
        QCOMPARE(cell(grid, 3, 0), QString("Multi 2"));
        QCOMPARE(cell(grid, 0, 1), QString("0 (H)"));
        QCOMPARE(cell(grid, 0, 2), QString("1 (M)"));
        QCOMPARE(cell(grid, 2, 2), QString("11"));
        QCOMPARE(grid->columnWidth(1), 36);
        QCOMPARE(grid->rowHeight(1), 18);

        grid->item(1, 1)->setText("3");
        grid->item(3, 2)->setText("15");
        panel->Button35->click();
        QVERIFY(!panel->isVisible());
        QCOMPARE(form.model.frame(0).c64Color1, 3);
        QCOMPARE(form.model.frame(1).c64Color3, 15);

        form.model.current().frameCount = 0;
        form.designer->EditC64Colorstable1Click();
        QCOMPARE(grid->columnCount(), 1);
    }

    void aFaultyCellInTheTableChangesNoFrame()
    {
        ScriptedDialogs dialogs;
        TForm1 form;
        form.show();
        C64ColorsTablePanel* panel = form.designer->c64ColorsTable;
        form.designer->EditC64Colorstable1Click();
        QTableWidget* grid = panel->StringGrid1;
        grid->item(1, 1)->setText("4");  // a column before the faulty one
        grid->item(2, 5)->setText("a");
        panel->Button35->click();
        QCOMPARE(dialogs.errors, QStringList({"'a' is not a valid integer value"}));
        QVERIFY(panel->isVisible());
        QCOMPARE(grid->currentRow(), 2);
        QCOMPARE(grid->currentColumn(), 5);
        QCOMPARE(form.model.frame(0).c64Color1, 0);

        grid->item(2, 5)->setText("20");
        panel->Button35->click();
        QCOMPARE(dialogs.errors.last(), QString("'20' is not a C64 colour (0..15)"));
        QCOMPARE(form.model.frame(0).c64Color1, 0);

        panel->Button34->click();
        QVERIFY(!panel->isVisible());
        QCOMPARE(form.model.frame(0).c64Color1, 0);
    }
};

ZORP_WINDOW_TEST_MAIN(BatchColorsPanelWindowTest)
#include "BatchColorsPanelWindowTest.moc"
