#include "designer/LayersPanel.h"

#include "app/ZorpApplication.h"
#include "app/uMain.h"
#include "designer/DesignerPage.h"

#include <QListWidget>
#include <QMenu>

namespace zorp {

LayersPanel::LayersPanel(DesignerPage& page) : QGroupBox("Layers", &page), page_(page)
{
    setObjectName("GroupBox_Layers");
    bc_clbox = new QListWidget(this);
    bc_clbox->setObjectName("bc_clbox");
    bc_clbox->setGeometry(8, 16, 169, 75);
    for (int i = 0; i < 8; ++i) {
        auto* item = new QListWidgetItem(QStringLiteral("Layer %1").arg(i + 1), bc_clbox);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
    bc_clbox->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(bc_clbox, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { page_.form.PopupMenu2->popup(bc_clbox->viewport()->mapToGlobal(at)); });
    connect(bc_clbox, &QListWidget::itemChanged, this,
            [this](QListWidgetItem* item) { guarded([this, item] { bc_clboxClickCheck(item); }); });
    connect(bc_clbox, &QListWidget::currentRowChanged, this, [this] { guarded([this] { bc_clboxClick(); }); });
}

void LayersPanel::ResetLayers()
{
    resetting_ = true;
    for (int i = 0; i < 8; ++i)
        bc_clbox->item(i)->setCheckState(i == 0 ? Qt::Checked : Qt::Unchecked);
    bc_clbox->setCurrentRow(0);
    resetting_ = false;
    SpriteModel& model = page_.model();
    model.layers.visible.fill(false);
    model.layers.visible[0] = true;
    model.layers.current = 0;
}

void LayersPanel::bc_clboxClickCheck(QListWidgetItem* item)
{
    if (resetting_)
        return;
    const int layer = bc_clbox->row(item);
    if (layer < 0)
        return;
    page_.model().layers.visible[static_cast<size_t>(layer)] = item->checkState() == Qt::Checked;
    page_.ShowSprites();
}

void LayersPanel::bc_clboxClick()
{
    if (resetting_ || bc_clbox->currentRow() < 0)
        return;
    page_.model().layers.current = bc_clbox->currentRow();
}

}  // namespace zorp
