// The "Create Sprite Matrix" panel shown over the canvas: rows, columns, start, gaps, the column offsets
// grid and the two options; "CREATE" checks every box and cell before it changes anything.
#pragma once
#include "designer/SpriteMatrix.h"
#include <QFrame>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace zorp {

class DesignerPage;

class SpriteMatrixPanel : public QFrame {
public:
    SpriteMatrixPanel(DesignerPage& page, QWidget* parent);

    MatrixOffsets& matrixOffsets;  // the session's, kept between openings

    QLineEdit* mt_rows = nullptr;
    QLineEdit* mt_cols = nullptr;
    QLabel* lbl_sprite_sum = nullptr;
    QLineEdit* mt_x = nullptr;
    QLineEdit* mt_y = nullptr;
    QLineEdit* mt_HGap = nullptr;
    QLineEdit* mt_VGap = nullptr;
    QTableWidget* mt_VOffs = nullptr;
    QPushButton* Button15 = nullptr;  // "Calculate Offsets"
    QPushButton* Button2 = nullptr;   // "Clear Offsets"
    QCheckBox* mt_VHCBox = nullptr;   // vertical order
    QCheckBox* mt_CECBox = nullptr;   // "Don't create empty sprites"
    QPushButton* Button6 = nullptr;   // "Cancel"
    QPushButton* Button5 = nullptr;   // "CREATE"

    void MenuMatrix();
    void mt_rowsChange();
    void mt_colsExit();
    void Button2Click();
    void Button15Click();
    void Button5Click();
    void Button6Click();

    int shownOffsetColumns() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    DesignerPage& page_;
    void showOffsets();
};

}  // namespace zorp
