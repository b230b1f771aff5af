// The sprite panel: the selected frame's number, position, pixel rules and mode, and the add/delete buttons.
#pragma once
#include <QFrame>

class QComboBox;
class QToolButton;

namespace zorp {

class DesignerPage;

class SpritePanel : public QFrame {
public:
    explicit SpritePanel(DesignerPage& page);

    QComboBox* sprNumber = nullptr;  // "Number"
    QToolButton* Image4 = nullptr;   // "Add Single Sprite"
    QToolButton* Image5 = nullptr;   // "Delete LAST Sprite"

    void ShowSpriteInfo();

private:
    DesignerPage& page_;
};

}  // namespace zorp
