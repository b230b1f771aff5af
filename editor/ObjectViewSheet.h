// The "Object view" sheet: the stored object one to one over the optional background picture, and the area frame.
#pragma once
#include "model/BitmapView.h"

#include <QWidget>

class QCheckBox;
class QLabel;
class QPushButton;

namespace zorp {

class AreaFrame;
class EditorPage;
class ImageControl;

class ObjectViewSheet : public QWidget {
public:
    ObjectViewSheet(EditorPage& page, QWidget* parent = nullptr);

    ImageControl* oe_picture = nullptr;  // background picture, hidden until "Show background"
    ImageControl* oe_bmp = nullptr;      // the object view
    AreaFrame* oe_selpanel = nullptr;    // the area the zoom view shows
    QLabel* Label87 = nullptr;
    QPushButton* Button32 = nullptr;     // "Load background bitmap"
    QCheckBox* oe_cbxshowreg = nullptr;  // "Mark area"

    void oe_ShowObject();
    void placeFrame(int left, int top, int width, int height);
    void showPicture(bool shown);  // "Show background" on the zoom sheet
    void Button32Click();
    void oe_cbxshowregClick();
    void oe_selpanelMouseDown(int X, int Y, Qt::MouseButton button);
    void oe_selpanelMouseMove(int X, int Y);
    void oe_selpanelMouseUp();
    void Timer2Timer();

private:
    EditorPage& page_;
    // The colour the object view was last filled with: the one that lets the picture through.
    PcColor viewBackground_ = 0xFFFFFF;
};

}  // namespace zorp
