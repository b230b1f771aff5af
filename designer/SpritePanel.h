// The sprite panel: the selected frame's number, position, pixel rules and mode, and the add/delete buttons.
#pragma once
#include <QFrame>
#include <algorithm>
#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace zorp {

class DesignerPage;

// Up/down arrows beside a number box: steps of one within a range, no wrap; `changing` may refuse a step.
// The range's top follows the picture (a larger picture can be framed to its last pixel).
class UpDown : public QWidget {
public:
    UpDown(QWidget* parent, const QString& name, QLineEdit* associate, int minimum, int maximum);

    std::function<bool(int newValue)> changing;
    int position() const { return position_; }
    int maximum() const { return maximum_; }
    int clamped(int value) const { return std::clamp(value, minimum_, maximum_); }
    void setMaximum(int maximum);
    void setPosition(int value);  // follows the box's text
    void stepBy(int step);        // an arrow click

    QToolButton* up = nullptr;
    QToolButton* down = nullptr;

private:
    QLineEdit* associate_;
    int minimum_;
    int maximum_;
    int position_ = 0;
};

class SpritePanel : public QFrame {
public:
    explicit SpritePanel(DesignerPage& page);

    QComboBox* sprNumber = nullptr;  // "Number"
    QLineEdit* lblSSposX = nullptr;  // "Pos X"
    QLineEdit* lblSSposY = nullptr;  // "Pos Y"
    UpDown* UpDown1 = nullptr;
    UpDown* UpDown2 = nullptr;
    QFrame* shpPCColor = nullptr;  // "PC 1"
    QFrame* shpPCColor2 = nullptr;
    QFrame* shpPCColor3 = nullptr;
    QFrame* shpC64Color = nullptr;  // "=> C64 Color"
    QFrame* shpC64Color2 = nullptr;
    QFrame* shpC64Color3 = nullptr;
    QLineEdit* SprC64Col = nullptr;
    QLineEdit* SprC64Col2 = nullptr;
    QLineEdit* SprC64Col3 = nullptr;
    QPushButton* bc_btnmode = nullptr;  // "HiRes" / "Multi"
    QLabel* Label94 = nullptr;
    QToolButton* Image4 = nullptr;  // "Add Single Sprite"
    QToolButton* Image5 = nullptr;  // "Delete LAST Sprite"

    // The selected frame, or the cleared panel; unchanged during a drag. The arrows' ranges follow the picture.
    void ShowSpriteInfo();

    void lblSSposXChange();
    void lblSSposYChange();
    bool UpDown1ChangingEx(int newValue);
    bool UpDown2ChangingEx(int newValue);
    void sprNumberChange(int index);
    void SprC64ColChange();
    void SprC64Col2Change();
    void SprC64Col3Change();
    void bc_btnmodeClick();

private:
    DesignerPage& page_;
    void positionChange(QLineEdit* box, UpDown* arrows, bool horizontal);
    void positionFinished(QLineEdit* box, bool horizontal);
    bool positionChanging(int newValue, bool horizontal);
    void c64ColourChange(QLineEdit* box, int rule);
};

}  // namespace zorp
