// The "Object details" tree and its "Refresh".
#include "app/uMain.h"
#include "designer/DesignerPage.h"
#include "designer/ObjectTree.h"
#include "designer/StoreOptionsPanel.h"
#include "support/WindowTestMain.h"

#include <QPushButton>
#include <QTreeWidget>

using namespace zorp;

class ObjectTreeWindowTest : public QObject {
    Q_OBJECT
private slots:
    void emptyAtStartOneObjectNodeAfterRefresh()
    {
        TForm1 form;
        auto* tree = form.findChild<QTreeWidget*>("TreeView1");
        QCOMPARE(tree->topLevelItemCount(), 0);
        QCOMPARE(tree->size(), QSize(185, 225));
        QCOMPARE(tree->mapTo(form.designer, QPoint(0, 0)), QPoint(744, 144));
        form.findChild<QPushButton*>("Button40")->click();
        QCOMPARE(tree->topLevelItemCount(), 1);
        QCOMPARE(tree->topLevelItem(0)->text(0), QString("Object 0 [0 sprites]"));
        QCOMPARE(tree->topLevelItem(0)->childCount(), 0);
    }

    void storedFramesShowAfterRefreshNotBefore()
    {
        TForm1 form;
        auto* tree = form.findChild<QTreeWidget*>("TreeView1");
        form.model.frame(1).mode = 1;
        form.model.frame(1).c64Color1 = 1;
        form.model.frame(1).c64Color2 = 2;
        form.model.frame(1).c64Color3 = 3;
        form.designer->storePanel->Store();
        QCOMPARE(tree->topLevelItemCount(), 0);
        form.model.frame(1).c64Color1 = 9;
        form.findChild<QPushButton*>("Button40")->click();
        form.findChild<QPushButton*>("Button40")->click();  // rebuilt, not added to
        QCOMPARE(tree->topLevelItemCount(), 1);
        QTreeWidgetItem* object = tree->topLevelItem(0);
        QCOMPARE(object->text(0), QString("Object 0 [9 sprites]"));
        QCOMPARE(object->childCount(), 9);
        QVERIFY(!object->isExpanded());
        QCOMPARE(object->child(8)->text(0), QString("Sprite 8"));
        QTreeWidgetItem* multi = object->child(1);
        QCOMPARE(multi->childCount(), 3);
        QCOMPARE(multi->child(0)->text(0), QString("Mode  = Multicolor"));
        QCOMPARE(multi->child(1)->text(0), QString("X,Y position = (24, 0)"));
        QCOMPARE(multi->child(2)->text(0), QString("C64 Colors = (1, 2, 3) "));
    }
};

ZORP_WINDOW_TEST_MAIN(ObjectTreeWindowTest)
#include "ObjectTreeWindowTest.moc"
