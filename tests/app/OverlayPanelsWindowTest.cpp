// The panels shown over the pages: Escape closes each as its cancelling button does, leaving the work as it
// was, and opening one closes the one already open.
#include "app/uMain.h"
#include "browser/BrowserPage.h"
#include "browser/FontsPanel.h"
#include "browser/SummaryPanel.h"
#include "designer/BatchColorsPanel.h"
#include "designer/C64ColorsTablePanel.h"
#include "designer/DesignerPage.h"
#include "designer/FontConverterPanel.h"
#include "designer/ReducePanel.h"
#include "designer/SpriteMatrixPanel.h"
#include "designer/StoreOptionsPanel.h"
#include "support/ScriptedDialogs.h"
#include "support/WindowTestMain.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <functional>

using namespace zorp;

class OverlayPanelsWindowTest : public QObject {
    Q_OBJECT

    struct Panel {
        const char* name;
        std::function<QWidget*(TForm1&)> panel;
        std::function<void(TForm1&)> open;
    };

    static std::vector<Panel> panels()
    {
        return {
            {"Reduce", [](TForm1& f) -> QWidget* { return f.designer->reducePanel; },
             [](TForm1& f) { f.designer->ReducePicture1Click(); }},
            {"Create Sprite Matrix", [](TForm1& f) -> QWidget* { return f.designer->matrixPanel; },
             [](TForm1& f) { f.designer->CreateSpriteMatrix1Click(); }},
            {"Store Object Options", [](TForm1& f) -> QWidget* { return f.designer->storePanel; },
             [](TForm1& f) { f.designer->storePanel->ShowPanel(); }},
            {"Set colors for multiple sprites", [](TForm1& f) -> QWidget* { return f.designer->batchColors; },
             [](TForm1& f) { f.designer->Copycolorstoothersprites1Click(); }},
            {"Edit C64 colors", [](TForm1& f) -> QWidget* { return f.designer->c64ColorsTable; },
             [](TForm1& f) { f.designer->EditC64Colorstable1Click(); }},
            {"Font Converter", [](TForm1& f) -> QWidget* { return f.designer->fontConverter; },
             [](TForm1& f) { f.designer->SpriteFontGenerator1Click(); }},
            {"Save Object as Fonts + Screen", [](TForm1& f) -> QWidget* { return f.browser->Panel14; },
             [](TForm1& f) {
                 f.PageControl1->setCurrentWidget(f.browser);
                 f.browser->Panel14->Open();
             }},
            {"Object summary", [](TForm1& f) -> QWidget* { return f.browser->ob_obdesc; },
             [](TForm1& f) {
                 f.PageControl1->setCurrentWidget(f.browser);
                 f.browser->ob_obdesc->ShowSummary({"Object's name: x"});
             }},
        };
    }

    // Shortcuts reach the active window only.
    static void showActive(TForm1& form)
    {
        form.show();
        form.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&form));
    }

    // Escape as the user presses it: to the widget with the focus, else to the panel.
    static void pressEscape(TForm1& form, QWidget* panel)
    {
        QWidget* focus = form.focusWidget();
        QTest::keyClick(focus && focus->isVisible() ? focus : panel, Qt::Key_Escape);
    }

private slots:
    void escapeClosesEachPanelAndLeavesTheWorkAlone()
    {
        for (const Panel& row : panels()) {
            qDebug() << row.name;
            ScriptedDialogs dialogs;
            TForm1 form;
            showActive(form);
            row.open(form);
            QWidget* panel = row.panel(form);
            QVERIFY(panel->isVisible());
            const Session opened = form.session;
            // a box of the panel holding the focus does not keep the key to itself
            if (auto* box = panel->findChild<QLineEdit*>(); box && box->isVisible())
                box->setFocus();
            pressEscape(form, panel);
            QVERIFY(!panel->isVisible());
            QVERIFY(form.session == opened);
            QVERIFY(dialogs.errors.isEmpty());
            pressEscape(form, panel);  // nothing left to close: nothing happens
            QVERIFY(form.session == opened);
        }
    }

    void anOpenListOrATypedCellTakesEscapeFirst()
    {
        TForm1 form;
        showActive(form);
        form.designer->ReducePicture1Click();
        QComboBox* palette = form.findChild<QComboBox*>("rp_palette");
        palette->setFocus();
        palette->showPopup();
        QWidget* popup = QApplication::activePopupWidget();
        QVERIFY(popup);
        QTest::keyClick(popup, Qt::Key_Escape);
        QVERIFY(!palette->view()->isVisible());
        QVERIFY(form.designer->reducePanel->isVisible());
        QTest::keyClick(palette, Qt::Key_Escape);
        QVERIFY(!form.designer->reducePanel->isVisible());

        // a cell being typed into gives up its typing first
        form.designer->EditC64Colorstable1Click();
        QTableWidget* grid = form.designer->c64ColorsTable->StringGrid1;
        grid->setCurrentCell(1, 1);
        grid->editItem(grid->currentItem());
        QPointer<QWidget> editor = QApplication::focusWidget();
        QVERIFY(editor && grid->isAncestorOf(editor));
        QTest::keyClick(editor, Qt::Key_Escape);
        QVERIFY(!editor || !editor->isVisible());
        QVERIFY(form.designer->c64ColorsTable->isVisible());
        QTest::keyClick(grid, Qt::Key_Escape);
        QVERIFY(!form.designer->c64ColorsTable->isVisible());
    }

    void openingAPanelCancelsTheOneOpen()
    {
        const std::vector<Panel> all = panels();
        for (size_t i = 0; i < all.size(); ++i) {
            const Panel& first = all[i];
            const Panel& second = all[(i + 1) % all.size()];
            qDebug() << first.name << "then" << second.name;
            TForm1 form;
            showActive(form);
            first.open(form);
            second.open(form);
            QVERIFY(!first.panel(form)->isVisible());
            QVERIFY(first.panel(form)->isHidden());
            QVERIFY(!second.panel(form)->isHidden());  // on its page, which need not be the one in view
        }
    }
};

ZORP_WINDOW_TEST_MAIN(OverlayPanelsWindowTest)
#include "OverlayPanelsWindowTest.moc"
