#include "designer/ObjectTree.h"

#include "designer/DesignerPage.h"
#include "designer/ObjectTreeText.h"
#include "widgets/Guarded.h"
#include "widgets/Widgets.h"

#include <QHeaderView>
#include <QTreeWidget>

namespace zorp {

namespace {

void addNodes(QTreeWidgetItem* parent, const TreeNodeText& node)
{
    auto* item = new QTreeWidgetItem(parent, QStringList(QString::fromStdString(node.text)));
    for (const TreeNodeText& child : node.children)
        addNodes(item, child);
}

}  // namespace

ObjectTree::ObjectTree(DesignerPage& page, QWidget* parent) : QWidget(parent), page_(page)
{
    setObjectName("ObjectDetails");
    makeLabel(this, "Label_ObjectDetails", "Object details", 0, 2);
    TreeView1 = new QTreeWidget(this);
    TreeView1->setObjectName("TreeView1");
    TreeView1->setGeometry(0, 20, 185, 225);
    TreeView1->setHeaderHidden(true);
    TreeView1->setColumnCount(1);
    TreeView1->setIndentation(20);
    TreeView1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    TreeView1->setSelectionBehavior(QAbstractItemView::SelectRows);
    TreeView1->setAllColumnsShowFocus(true);
    QFont small = TreeView1->font();
    small.setPixelSize(9);
    TreeView1->setFont(small);
    Button40 = makeButton(this, "Button40", "Refresh", 0, 247, 185, 21);
    connect(Button40, &QPushButton::clicked, this, [this] { guarded([this] { Button40Click(); }); });
}

void ObjectTree::Button40Click()
{
    TreeView1->clear();
    for (int k = 0; k < page_.model().state.objectCount; ++k) {
        const TreeNodeText node = ObjectNode(page_.model(), k);
        auto* item = new QTreeWidgetItem(TreeView1, QStringList(QString::fromStdString(node.text)));
        for (const TreeNodeText& child : node.children)
            addNodes(item, child);
        page_.ShowSprites();
        page_.ShowObjectInfo();
        page_.CheckFreeSprites();
    }
}

}  // namespace zorp
