#include "designer/LayersPanel.h"

#include "designer/DesignerPage.h"
#include "document/Document.h"
#include "widgets/Guarded.h"
#include "widgets/PageHost.h"

#include <QApplication>
#include <QListWidget>
#include <QMenu>
#include <QPainter>
#include <QStyledItemDelegate>

namespace zorp {

namespace {

// bc_clboxDrawItem: the check mark, then the entry filled with the list's brush (the highlight for the
// current layer) and its text 2 pixels in, at the top.
class LayerItemDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        return QSize(QStyledItemDelegate::sizeHint(option, index).width(), LayersPanel::ItemHeight);
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QStyleOptionViewItem opt = option;
        initStyleOption(&opt, index);
        const QWidget* widget = opt.widget;
        QStyle* style = widget ? widget->style() : QApplication::style();

        const QRect check = style->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &opt, widget);
        QStyleOptionViewItem checkOpt = opt;
        checkOpt.rect = check;
        checkOpt.state = checkOpt.state & ~QStyle::State_HasFocus;
        checkOpt.state |= opt.checkState == Qt::Checked ? QStyle::State_On : QStyle::State_Off;
        style->drawPrimitive(QStyle::PE_IndicatorItemViewItemCheck, &checkOpt, painter, widget);

        QRect entry = opt.rect;
        entry.setLeft(check.right() + 1);
        const bool current = opt.state & QStyle::State_Selected;
        painter->fillRect(entry, current ? opt.palette.highlight() : opt.palette.base());
        painter->setFont(opt.font);
        painter->setPen(current ? opt.palette.highlightedText().color() : opt.palette.text().color());
        painter->drawText(entry.adjusted(LayersPanel::TextIndent, 0, 0, 0), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                          opt.text);
    }
};

}  // namespace

LayersPanel::LayersPanel(DesignerPage& page) : QGroupBox("Layers", &page), page_(page)
{
    setObjectName("GroupBox_Layers");
    bc_clbox = new QListWidget(this);
    bc_clbox->setObjectName("bc_clbox");
    bc_clbox->setGeometry(8, 16, 169, 75);
    bc_clbox->setFrameShape(QFrame::NoFrame);
    bc_clbox->setItemDelegate(new LayerItemDelegate(bc_clbox));
    bc_clbox->setUniformItemSizes(true);
    QFont small = bc_clbox->font();
    small.setPixelSize(11);
    bc_clbox->setFont(small);
    for (int i = 0; i < 8; ++i) {
        auto* item = new QListWidgetItem(QStringLiteral("Layer %1").arg(i + 1), bc_clbox);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
    bc_clbox->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(bc_clbox, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { page_.host.popupLayerMenu(bc_clbox->viewport()->mapToGlobal(at)); });
    connect(bc_clbox, &QListWidget::itemChanged, this,
            [this](QListWidgetItem* item) { guarded([this, item] { bc_clboxClickCheck(item); }); });
    connect(bc_clbox, &QListWidget::currentRowChanged, this, [this] { guarded([this] { bc_clboxClick(); }); });
    connect(bc_clbox, &QListWidget::itemDoubleClicked, this,
            [this] { guarded([this] { page_.Selectspritesfromlayer1Click(); }); });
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

void LayersPanel::ShowLayers()
{
    const LayerState& layers = page_.model().layers;
    resetting_ = true;
    for (int i = 0; i < LayerCount; ++i)
        bc_clbox->item(i)->setCheckState(layers.visible[static_cast<size_t>(i)] ? Qt::Checked : Qt::Unchecked);
    bc_clbox->setCurrentRow(layers.current);
    resetting_ = false;
}

void LayersPanel::bc_clboxClickCheck(QListWidgetItem* item)
{
    if (resetting_)
        return;
    const int layer = bc_clbox->row(item);
    if (layer < 0)
        return;
    const bool shown = item->checkState() == Qt::Checked;
    page_.document.edit(Change::Layers, [&](Session& work) { work.model.layers.visible[static_cast<size_t>(layer)] = shown; });
}

void LayersPanel::bc_clboxClick()
{
    if (resetting_ || bc_clbox->currentRow() < 0)
        return;
    const int row = bc_clbox->currentRow();
    page_.document.edit(Change::Layers, [&](Session& work) { work.model.layers.current = row; });
}

}  // namespace zorp
