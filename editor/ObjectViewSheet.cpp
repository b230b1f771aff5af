#include "editor/ObjectViewSheet.h"

#include "document/Document.h"
#include "editor/AreaFrame.h"
#include "editor/EditorPage.h"
#include "editor/ObjectView.h"
#include "editor/ZoomSheet.h"
#include "widgets/Dialogs.h"
#include "widgets/Guarded.h"
#include "widgets/ImageControl.h"
#include "widgets/PageGrowth.h"
#include "widgets/PageHost.h"
#include "widgets/PictureFile.h"
#include "widgets/PictureImage.h"
#include "widgets/Widgets.h"

#include <QScrollBar>
#include <optional>

namespace zorp {

ObjectViewSheet::ObjectViewSheet(EditorPage& page, QWidget* parent) : QWidget(parent), page_(page)
{
    setObjectName("TabSheet8");
    const QRect view(0, 0, ObjectViewSize, ObjectViewSize);
    oe_picture = new ImageControl(this, "oe_picture", view);
    oe_picture->hide();
    oe_bmp = new ImageControl(this, "oe_bmp", view);
    oe_selpanel = new AreaFrame(this, "oe_selpanel");
    oe_selpanel->setGeometry(8, 8, 65, 65);
    Label87 = makeLabel(this, "Label87", "Drag selection to edit another area", 464, 8);
    Button32 = makeButton(this, "Button32", "Load background bitmap", 464, 32, 170, 25);
    oe_cbxshowreg = makeCheckBox(this, "oe_cbxshowreg", "Mark area", 464, 66, 120, 17, true);

    // A larger window gives its room to the object view; the controls right of it follow its right edge.
    auto* growth = new PageGrowth(this);
    // the view's picture has the view's size: a grown view shows more of the object
    oe_bmp->setPictureFollowsSize(true);
    connect(oe_bmp, &ImageControl::resized, this, [this] { guarded([this] { oe_ShowObject(); }); });
    growth->add(oe_bmp, Grows).add(oe_picture, Grows);
    for (QWidget* control : {static_cast<QWidget*>(Label87), static_cast<QWidget*>(Button32), static_cast<QWidget*>(oe_cbxshowreg)})
        growth->add(control, MovesRight);

    connect(Button32, &QPushButton::clicked, this, [this] { guarded([this] { Button32Click(); }); });
    connect(oe_cbxshowreg, &QCheckBox::toggled, this, [this] { guarded([this] { oe_cbxshowregClick(); }); });
    connect(oe_selpanel, &AreaFrame::mouseDown, this,
            [this](int x, int y, Qt::MouseButton button) { guarded([=, this] { oe_selpanelMouseDown(x, y, button); }); });
    connect(oe_selpanel, &AreaFrame::mouseMove, this, [this](int x, int y) { guarded([=, this] { oe_selpanelMouseMove(x, y); }); });
    connect(oe_selpanel, &AreaFrame::mouseUp, this, [this](int, int, Qt::MouseButton) { guarded([this] { oe_selpanelMouseUp(); }); });
}

void ObjectViewSheet::oe_ShowObject()
{
    const int background = page_.zoomSheet->backgroundColor();
    zorp::oe_ShowObject(oe_bmp->canvas().pixels(), page_.model(), page_.state, background);
    viewBackground_ = page_.model().palette[static_cast<size_t>(background & 15)];
    showPicture(page_.document.session().editor.oe_cbshowpic);
    oe_bmp->update();
}

void ObjectViewSheet::placeFrame(int left, int top, int width, int height) { oe_selpanel->setGeometry(left, top, width, height); }

void ObjectViewSheet::showPicture(bool shown)
{
    // Drawn transparently, the object view lets the picture show wherever it has its background colour: the colour
    // it was filled with, which a later change of "Background" (a zoom-only redraw) does not alter.
    oe_picture->setVisible(shown);
    if (shown)
        oe_bmp->setTransparentColor(viewBackground_);
    else
        oe_bmp->setTransparentColor(std::nullopt);
}

void ObjectViewSheet::Button32Click()
{
    const QString path = askPictureFile("Load background bitmap");
    std::optional<Picture> loaded;
    if (!path.isEmpty()) {
        loaded = pictureFromImage(loadPictureFile(path));
        oe_picture->setPicture(imageSharingPicture(*loaded));
    }
    // Picked or cancelled, "Show background" is checked and its step runs.
    page_.document.edit(Change::Settings, [&](Session& work) {
        if (loaded)
            work.editorBackground = *loaded;
        work.editor.oe_cbshowpic = true;
    });
    QCheckBox* showBackground = page_.zoomSheet->oe_cbshowpic;
    {
        QSignalBlocker block(showBackground);
        showBackground->setChecked(true);
    }
    page_.zoomSheet->oe_cbshowpicClick();
}

void ObjectViewSheet::oe_cbxshowregClick() { oe_selpanel->setVisible(page_.document.session().editor.oe_cbxshowreg); }

void ObjectViewSheet::oe_selpanelMouseDown(int X, int Y, Qt::MouseButton button)
{
    EditorState& state = page_.state;
    if (button != Qt::LeftButton || state.selDragging == 1)
        return;
    state.selDragging = 1;
    state.selGrabX = X;
    state.selGrabY = Y;
}

void ObjectViewSheet::oe_selpanelMouseMove(int X, int Y)
{
    const EditorState& state = page_.state;
    if (state.selDragging != 1)
        return;
    oe_selpanel->move(oe_selpanel->x() + X - state.selGrabX, oe_selpanel->y() + Y - state.selGrabY);
}

void ObjectViewSheet::oe_selpanelMouseUp()
{
    EditorState& state = page_.state;
    if (state.selDragging != 1)
        return;
    state.selDragging = 0;
    ZoomSheet& zoom = *page_.zoomSheet;
    const CellPoint scroll =
        AreaDropPosition(oe_selpanel->x(), oe_selpanel->y(), ScrollMaxima{zoom.TrackBar2->maximum(), zoom.TrackBar3->maximum()});
    {
        QSignalBlocker blockX(zoom.TrackBar2), blockY(zoom.TrackBar3);
        zoom.TrackBar2->setValue(scroll.x);
        zoom.TrackBar3->setValue(scroll.y);
    }
    zoom.OE_ShowZoom();
}

void ObjectViewSheet::Timer2Timer()
{
    if (!page_.document.session().editor.oe_cbxshowreg)
        return;
    oe_selpanel->setOutlineColor(PulseTick(page_.state));
}

}  // namespace zorp
