// The "Layers" panel: the eight layers with their visible flags and the current layer.
#pragma once
#include <QGroupBox>

class QListWidget;
class QListWidgetItem;

namespace zorp {

class DesignerPage;

class LayersPanel : public QGroupBox {
public:
    explicit LayersPanel(DesignerPage& page);

    QListWidget* bc_clbox = nullptr;

    // "Layer 1" current and the only one checked.
    void ResetLayers();
    void bc_clboxClickCheck(QListWidgetItem* item);
    void bc_clboxClick();

private:
    DesignerPage& page_;
    bool resetting_ = false;
};

}  // namespace zorp
