// The "Multiple selection" controls of the tool panel: the "Multi Selection Tool" (Image14 in Bevel6),
// the move buttons for X and Y and "Deselect".
#pragma once
#include <QWidget>

class QFrame;
class QPushButton;
class QToolButton;

namespace zorp {

class DesignerPage;

class MultiSelection : public QWidget {
public:
    MultiSelection(DesignerPage& page, QWidget* parent);

    QFrame* Bevel6 = nullptr;        // raised = off, lowered = on
    QToolButton* Image14 = nullptr;  // "Multi Selection Tool"
    QPushButton* Button23 = nullptr; // X "+"
    QPushButton* Button24 = nullptr; // X "-"
    QPushButton* Button25 = nullptr; // Y "+"
    QPushButton* Button26 = nullptr; // Y "-"
    QPushButton* Button21 = nullptr; // "X", "Deselect"

    void Image14Click();
    void Button21Click();
    void BC_MoveMulSel(int dx, int dy);

private:
    DesignerPage& page_;
    void setToolLook(bool on);
};

}  // namespace zorp
