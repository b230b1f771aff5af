// The "Layers" panel: the eight layers with their visible flags (check marks) and the current layer (the
// highlighted entry), drawn by the panel itself; a double click or the context menu marks a layer's frames.
#pragma once
#include <QGroupBox>

class QListWidget;
class QListWidgetItem;

namespace zorp {

class DesignerPage;

class LayersPanel : public QGroupBox {
public:
    explicit LayersPanel(DesignerPage& page);

    static constexpr int ItemHeight = 13;
    static constexpr int TextIndent = 2;  // text starts this far right of the entry's text area

    QListWidget* bc_clbox = nullptr;

    // "Layer 1" current and the only one checked.
    void ResetLayers();
    void ShowLayers();  // the session's visible flags and current layer, nothing changed
    void bc_clboxClickCheck(QListWidgetItem* item);
    void bc_clboxClick();

private:
    DesignerPage& page_;
    bool resetting_ = false;
};

}  // namespace zorp
