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

    QComboBox* obNumber = nullptr;      // "No.:", enabled while there is more than one object
    QLineEdit* obName = nullptr;        // "Name:"
    QLabel* obInclSprites = nullptr;    // "Included sprites:"
    QToolButton* Image8 = nullptr;      // "Create new object"
    QToolButton* Image9 = nullptr;      // "Delete object"

    void ShowObjectInfo();
    void obNameExit();
    void obNumberChange(int index);
    void Image8Click();  // the next object, made current
    void Image9Click();  // deletes the current object when there are two or more
    // After the current object changed or an object came or went: every view of the objects shows the new state.
    void ObjectsChanged();

private:
    DesignerPage& page_;
    bool refreshing_ = false;
};

}  // namespace zorp
