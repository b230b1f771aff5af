// The "Set colors for multiple sprites" panel shown over the canvas: one set of pixel-picking rules for all
// frames, the multi-selected ones or a range, optionally with a mode.
#pragma once
#include "designer/BatchColors.h"
#include <QFrame>

class QButtonGroup;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;

namespace zorp {

class DesignerPage;

class BatchColorsPanel : public QFrame {
public:
    BatchColorsPanel(DesignerPage& page, QWidget* parent);

    QGroupBox* bc_scrg = nullptr;   // "Set selected colors to.."
    QButtonGroup* targets = nullptr;
    QLineEdit* sc_from = nullptr;
    QLineEdit* sc_to = nullptr;
    QFrame* sc_PCCol = nullptr;
    QFrame* sc_PCCol2 = nullptr;
    QFrame* sc_PCCol3 = nullptr;
    QLineEdit* sc_C64 = nullptr;
    QLineEdit* sc_C642 = nullptr;
    QLineEdit* sc_C643 = nullptr;
    QFrame* shp_scc64 = nullptr;
    QFrame* shp_scc642 = nullptr;
    QFrame* shp_scc643 = nullptr;
    QComboBox* sc_cbmode = nullptr;  // "Also switch mode to.."
    QPushButton* Button9 = nullptr;  // "Cancel"
    QPushButton* Button8 = nullptr;  // "SET COLORS"

    void SetColors();
    void sc_C64Change(QLineEdit* box, QFrame* swatch);
    void Button8Click();
    void Button9Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    DesignerPage& page_;
};

}  // namespace zorp
