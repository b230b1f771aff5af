// "Object details": the read-only tree of every object's stored sprites, rebuilt by "Refresh".
#pragma once
#include <QWidget>

class QPushButton;
class QTreeWidget;

namespace zorp {

class DesignerPage;

class ObjectTree : public QWidget {
public:
    ObjectTree(DesignerPage& page, QWidget* parent);

    QTreeWidget* TreeView1 = nullptr;
    QPushButton* Button40 = nullptr;  // "Refresh"

    void Button40Click();

private:
    DesignerPage& page_;
};

}  // namespace zorp
