// The "Editor options" group: "Prevent collision", "Lock Move", "Show bitmap" and "Convert Object".
#pragma once
#include <QGroupBox>

class QCheckBox;
class QPushButton;

namespace zorp {

class DesignerPage;

class EditorOptions : public QGroupBox {
public:
    explicit EditorOptions(DesignerPage& page);

    QCheckBox* preventCollision = nullptr;
    QCheckBox* lockMove = nullptr;
    QCheckBox* CheckBox1 = nullptr;  // "Show bitmap"
    QPushButton* Button11 = nullptr; // "Convert Object"

    void Button11Click();
    void CheckBox1Click();

private:
    DesignerPage& page_;
};

}  // namespace zorp
