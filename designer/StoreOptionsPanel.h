// The "Store Object Options" panel over the canvas: the store option, the visible-layer filter, "Store Object".
#pragma once
#include "model/Store.h"
#include <QFrame>

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QPushButton;
class QRadioButton;

namespace zorp {

class DesignerPage;

class StoreOptionsPanel : public QFrame {
public:
    StoreOptionsPanel(DesignerPage& page, QWidget* parent);

    QGroupBox* bc_rgstore = nullptr;     // "Options"
    QButtonGroup* options = nullptr;
    QCheckBox* bc_cbvisible = nullptr;   // "Copy sprites from visible layers only"
    QPushButton* bc_btnstore = nullptr;  // "Store Object"
    QPushButton* Button33 = nullptr;     // "Cancel"

    void ShowPanel();         // "Convert Object"
    void bc_btnstoreClick();
    void Button33Click();
    StoreSettings settings() const;
    // The store of the current object over the designer's picture, then the free-slot recount; the status bar says
    // how many sprites were stored.
    void Store();

private:
    DesignerPage& page_;
};

}  // namespace zorp
