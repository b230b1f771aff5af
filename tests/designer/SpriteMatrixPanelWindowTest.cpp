// The "Create Sprite Matrix" panel and the region cover, driven through the window.
#include "app/uMain.h"
#include "designer/CanvasMouse.h"
#include "designer/DesignerCanvas.h"
#include "designer/DesignerPage.h"
#include "designer/SpriteMatrixPanel.h"
#include "support/ScriptedDialogs.h"
#include "support/WindowTestMain.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTextEdit>

using namespace zorp;

namespace {

constexpr PcColor Blue = 0xFF0000;

// A white picture with one rectangle of blue (PC colour 0xFF0000), which becomes the picked colour.
void givePicture(TForm1& form, const QRect& blob)
{
    QImage picture(450, 450, QImage::Format_RGB32);
    picture.fill(qRgb(255, 255, 255));
    for (int y = blob.top(); y <= blob.bottom(); ++y)
        for (int x = blob.left(); x <= blob.right(); ++x)
            picture.setPixel(x, y, qRgb(0, 0, 255));
    form.designer->SetPicture(picture);
    form.model.state.lastPickedColor = Blue;
}

QString cell(QTableWidget* grid, int c) { return grid->item(0, c) ? grid->item(0, c)->text() : QString(); }

}  // namespace

class SpriteMatrixPanelWindowTest : public QObject {
    Q_OBJECT

    template <typename T>
    static T* find(TForm1& form, const char* name) { return form.findChild<T*>(name); }

private slots:
    void panelOpensWithItsStartValuesAndHelpText()
    {
        TForm1 form;
        form.show();
        auto* panel = find<QWidget>(form, "Panel8");
        QVERIFY(!panel->isVisible());
        form.designer->matrixPanel->matrixOffsets[2] = 6;
        find<QAction>(form, "CreateSpriteMatrix1")->trigger();
        QVERIFY(panel->isVisible());
        QCOMPARE(form.focusWidget(), find<QLineEdit>(form, "mt_rows"));
        QCOMPARE(find<QLabel>(form, "Label24")->text(), QString("Create Sprite Matrix"));
        QCOMPARE(find<QLineEdit>(form, "mt_cols")->text(), QString("4"));
        QCOMPARE(find<QLineEdit>(form, "mt_HGap")->text(), QString("0"));
        QCOMPARE(cell(find<QTableWidget>(form, "mt_VOffs"), 2), QString("6"));
        QVERIFY(!find<QCheckBox>(form, "mt_VHCBox")->isChecked());
        QCOMPARE(find<QCheckBox>(form, "mt_CECBox")->text(), QString("Don't create empty sprites"));
        QCOMPARE(find<QTextEdit>(form, "Memo1")->toPlainText().split('\n'),
                 QStringList({"This function creates matrix of sprites.", "Sprites will be created on currently selected Layer.",
                              "[ Vertical offsets ] are usefull for multiplexer effects.",
                              "[ Calculate Offsets ] checks bitmap for currently ",
                              "selected PC Color and starts covering column from", "Y position of first matching pixel.",
                              "After creating matrix remember to set pixel-picking rules.",
                              "Consider using \"SET Colors for multiple sprites\" option."}));
    }

    void countLabelAndOffsetsGridWidth()
    {
        ScriptedDialogs dialogs;
        TForm1 form;
        SpriteMatrixPanel* panel = form.designer->matrixPanel;
        panel->mt_cols->setText("3");
        QCOMPARE(panel->lbl_sprite_sum->text(), QString("12, [72 * 84px]"));
        panel->mt_rows->setText("");
        QCOMPARE(panel->lbl_sprite_sum->text(), QString("0, [72 * 0px]"));
        panel->mt_colsExit();
        QCOMPARE(panel->shownOffsetColumns(), 3);
        panel->mt_cols->setText("12");
        panel->mt_colsExit();
        QCOMPARE(panel->shownOffsetColumns(), 8);
        panel->mt_cols->setText("0");
        panel->mt_colsExit();
        QCOMPARE(panel->shownOffsetColumns(), 1);
        QVERIFY(dialogs.errors.isEmpty());
    }

    void createLaysTheGridAndSelectsTheLastFrame()
    {
        TForm1 form;
        form.show();
        SpriteMatrixPanel* panel = form.designer->matrixPanel;
        form.designer->CreateSpriteMatrix1Click();
        panel->mt_rows->setText("2");
        panel->mt_cols->setText("3");
        panel->mt_x->setText("10");
        panel->mt_y->setText("20");
        panel->mt_VOffs->item(0, 1)->setText("5");
        panel->mt_VHCBox->setChecked(true);
        panel->Button5->click();
        QVERIFY(!panel->isVisible());
        QCOMPARE(form.focusWidget(), find<QLineEdit>(form, "obName"));
        QCOMPARE(form.model.current().frameCount, 15);
        const int expected[6][2] = {{10, 20}, {10, 41}, {34, 25}, {34, 46}, {58, 20}, {58, 41}};
        for (int i = 0; i < 6; ++i) {
            QCOMPARE(form.model.frame(9 + i).x, expected[i][0]);
            QCOMPARE(form.model.frame(9 + i).y, expected[i][1]);
        }
        QCOMPARE(form.model.state.selectedFrame, 14);
        // The sprite panel shows that frame throughout: its number and its position.
        QCOMPARE(find<QComboBox>(form, "sprNumber")->currentText(), QString("14"));
        QCOMPARE(find<QLineEdit>(form, "lblSSposX")->text(), QString("58"));
        QCOMPARE(panel->matrixOffsets[1], 5);
        QCOMPARE(find<QLabel>(form, "obInclSprites")->text(), QString("15"));
    }

    void aFaultyBoxOrCellChangesNothingAndKeepsThePanelOpen()
    {
        ScriptedDialogs dialogs;
        TForm1 form;
        form.show();
        SpriteMatrixPanel* panel = form.designer->matrixPanel;
        panel->matrixOffsets[0] = 4;
        form.designer->CreateSpriteMatrix1Click();
        panel->mt_VGap->setText("x");
        panel->Button5->click();
        QCOMPARE(dialogs.errors, QStringList({"'x' is not a valid integer value"}));
        QVERIFY(panel->isVisible());
        QCOMPARE(form.focusWidget(), panel->mt_VGap);

        panel->mt_VGap->setText("0");
        panel->mt_VOffs->item(0, 6)->setText("");
        panel->Button5->click();
        QCOMPARE(dialogs.errors.last(), QString("'' is not a valid integer value"));
        QVERIFY(panel->isVisible());
        QCOMPARE(form.focusWidget(), panel->mt_VOffs);
        QCOMPARE(panel->mt_VOffs->currentColumn(), 6);
        QCOMPARE(panel->matrixOffsets[0], 4);
        QCOMPARE(form.model.current().frameCount, 9);

        panel->Button6->click();
        QVERIFY(!panel->isVisible());
        QCOMPARE(form.model.current().frameCount, 9);
    }

    void calculateAndClearOffsetsAndSkipEmptyPositions()
    {
        TForm1 form;
        SpriteMatrixPanel* panel = form.designer->matrixPanel;
        givePicture(form, QRect(30, 107, 3, 3));  // column 1 of a matrix from (0, 100)
        form.designer->CreateSpriteMatrix1Click();
        panel->mt_y->setText("100");
        panel->mt_rows->setText("1");
        panel->mt_cols->setText("3");
        panel->Button15->click();
        QCOMPARE(cell(panel->mt_VOffs, 0), QString("0"));
        QCOMPARE(cell(panel->mt_VOffs, 1), QString("7"));
        QCOMPARE(panel->matrixOffsets[1], 7);

        panel->mt_CECBox->setChecked(true);
        form.model.current().frameCount = 0;
        panel->Button5->click();
        QCOMPARE(form.model.current().frameCount, 1);
        QCOMPARE(form.model.frame(0).x, 24);
        QCOMPARE(form.model.frame(0).y, 107);

        panel->Button2->click();
        QCOMPARE(cell(panel->mt_VOffs, 1), QString("0"));
        QCOMPARE(panel->matrixOffsets[1], 0);
    }

    void coverDrawnOnTheCanvas()
    {
        TForm1 form;
        form.show();
        givePicture(form, QRect(100, 100, 30, 50));
        ImageControl* overlay = form.designer->canvas->Image2;
        find<QAction>(form, "Selectregionandcoverwithsprites1")->trigger();
        QCOMPARE(form.status(), QString("SELECT REGION TO COVER"));
        test::press(overlay, {300, 300});
        test::moveHeld(overlay, {90, 90});
        test::release(overlay, {90, 90});
        QCOMPARE(form.designer->interaction.canvasMode, CanvasMode::Normal);
        QCOMPARE(form.status(), QString());
        QCOMPARE(form.model.current().frameCount, 15);
        QCOMPARE(form.model.frame(9).x, 100);
        QCOMPARE(form.model.frame(9).y, 100);
        QCOMPARE(form.model.frame(14).x, 124);
        QCOMPARE(form.model.frame(14).y, 142);
        QCOMPARE(form.model.state.selectedFrame, 14);
    }

    void aFaultyMulticolourBoxStopsTheCoverAndTheModeEndsWithItsPrompt()
    {
        ScriptedDialogs dialogs;
        TForm1 form;
        form.show();
        givePicture(form, QRect(100, 100, 30, 50));
        form.findChild<QLineEdit*>("D025col")->setText("x");
        dialogs.errors.clear();  // the box's own complaint while it was typed
        ImageControl* overlay = form.designer->canvas->Image2;
        find<QAction>(form, "Selectregionandcoverwithsprites1")->trigger();
        test::press(overlay, {90, 90});
        test::moveHeld(overlay, {300, 300});
        test::release(overlay, {300, 300});
        QCOMPARE(dialogs.errors, QStringList({"'x' is not a valid integer value"}));
        QCOMPARE(form.model.current().frameCount, 9);
        QCOMPARE(form.designer->interaction.canvasMode, CanvasMode::Normal);
        QCOMPARE(form.status(), QString());
    }

    void coverRegionFramesTheBlobAndRecounts()
    {
        TForm1 form;
        givePicture(form, QRect(100, 100, 30, 50));
        form.model.current().frameCount = 0;
        form.designer->Selectregionandcoverwithsprites1Click();
        QCOMPARE(form.designer->interaction.canvasMode, CanvasMode::CoverArmed);
        form.designer->CoverRegion(50, 60, 300, 300);
        QCOMPARE(form.model.current().frameCount, 6);
        QCOMPARE(form.model.frame(5).x, 124);
        QCOMPARE(form.model.frame(5).y, 142);
        QCOMPARE(form.model.state.selectedFrame, 5);
        QCOMPARE(find<QLabel>(form, "obInclSprites")->text(), QString("6"));
        QCOMPARE(form.designer->canvas->Image2->picture().pixel(110, 121), qRgb(255, 255, 0));
    }
};

ZORP_WINDOW_TEST_MAIN(SpriteMatrixPanelWindowTest)
#include "SpriteMatrixPanelWindowTest.moc"
