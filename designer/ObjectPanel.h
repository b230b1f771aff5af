// The object panel: object number, name, included sprites and the object buttons.
#pragma once
#include <QFrame>

class QComboBox;
class QLabel;
class QLineEdit;
class QToolButton;

namespace zorp {

class DesignerPage;

class ObjectPanel : public QFrame {
public:
    explicit ObjectPanel(DesignerPage& page);

    QComboBox* obNumber = nullptr;      // "No.:", disabled
    QLineEdit* obName = nullptr;        // "Name:"
    QLabel* obInclSprites = nullptr;    // "Included sprites:"
    QToolButton* Image8 = nullptr;      // "Create new object" (does nothing)
    QToolButton* Image9 = nullptr;      // "Delete object" (does nothing)

    void ShowObjectInfo();
    void obNameExit();
    void obNumberChange(int index);

private:
    DesignerPage& page_;
    bool refreshing_ = false;
};

}  // namespace zorp
