/*
 * Builds the tool panel and runs the eyedropper from arming to the picked colour. The pick methods
 * arm the page's shared CanvasInteraction with a target, lower the bevel and prompt in the status
 * bar. ApplyPickedColor() hands that target to ApplyPick() and refreshes the widgets that fit the
 * effect it returns, while LeaveEyedropper() ends the pick. The panel also shows the picture's
 * background, chosen or counted, and draws the zoom preview, whose two options live in the model
 * and change through document edits.
 */
#include "designer/ToolPanel.h"

#include "designer/CanvasModel.h"
#include "designer/ColourRows.h"
#include "designer/DesignerCanvas.h"
#include "designer/DesignerPage.h"
#include "designer/GlobalsStrip.h"
#include "document/Document.h"
#include "model/ColourDistance.h"
#include "widgets/Guarded.h"
#include "widgets/ImageControl.h"
#include "widgets/PageHost.h"
#include "widgets/Widgets.h"

#include <QPainter>
#include <QToolButton>

namespace zorp {

namespace {

// A small pipette for the eyedropper button.
QIcon eyedropperIcon()
{
    QPixmap pixmap(16, 16);
    // A new QPixmap has undefined contents, so it is cleared before the painter starts.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::black, 2));
    painter.drawLine(3, 13, 10, 6);
    painter.setBrush(Qt::black);
    painter.drawEllipse(QPoint(12, 4), 2, 2);
    return QIcon(pixmap);
}

}  // namespace

ToolPanel::ToolPanel(DesignerPage& page) : QFrame(&page), page_(page)
{
    setObjectName("Panel_Tools");
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Raised);

    makeLabel(this, "Label_Eyedropper", "Eyedropper", 8, 12);
    Bevel1 = new QFrame(this);
    Bevel1->setObjectName("Bevel1");
    Bevel1->setFrameShape(QFrame::Panel);
    Bevel1->setLineWidth(1);
    Bevel1->setGeometry(72, 8, 21, 21);
    btntool1 = new QToolButton(Bevel1);
    btntool1->setObjectName("btntool1");
    btntool1->setAutoRaise(true);
    btntool1->setIcon(eyedropperIcon());
    // Inset by 2 on each side (2 + 17 + 2 = 21), so the bevel's edge stays visible around the
    // button and can show whether the eyedropper is on.
    btntool1->setGeometry(2, 2, 17, 17);
    btntool1->setToolTip("Eyedropper");
    shpColorPick = makeSwatch(this, "shpColorPick", 100, 9, 18, 18, buttonFaceColor());
    shpColor = makeSwatch(this, "shpColor", 122, 9, 18, 18, buttonFaceColor());
    setEyedropperLook(false);
    makeLabel(this, "Label_Background", "Background", 150, 12);
    shpBackground = makeSwatch(this, "shpBackground", 216, 9, 18, 18, White);
    btnBackgroundAuto = new QToolButton(this);
    btnBackgroundAuto->setObjectName("btnBackgroundAuto");
    btnBackgroundAuto->setText("Auto");
    btnBackgroundAuto->setCheckable(true);
    btnBackgroundAuto->setGeometry(216, 30, 48, 18);
    btnBackgroundAuto->setToolTip("Checked: the background is the most frequent colour of the picture");
    // A QFrame has no clicked signal, so the swatch reacts to the mouse press itself.
    onSwatchMouse(shpBackground, QEvent::MouseButtonPress, [this] { BackgroundPick(); });
    connect(btnBackgroundAuto, &QToolButton::clicked, this, [this] { guarded([this] { BackgroundAutoClick(); }); });

    cb_CopyColors = makeCheckBox(this, "cb_CopyColors", "Auto copy to new sprites", 8, 40, 160, 17, false);
    // The "Multiple selection" tool sits in the band y 64..100.

    shpZoom = new ImageControl(this, "shpZoom", QRect(8, 108, ZoomWidth, ZoomHeight));
    cb_ZoomOn = makeCheckBox(this, "cb_ZoomOn", "Show Zoom/Preview", 96, 108, 160, 17, true);
    rb_selcol = new QRadioButton("Selected color", this);
    rb_selcol->setObjectName("rb_selcol");
    rb_selcol->setGeometry(96, 130, 160, 17);
    rb_selcol->setChecked(true);
    rb_allcol = new QRadioButton("All colors", this);
    rb_allcol->setObjectName("rb_allcol");
    rb_allcol->setGeometry(96, 150, 160, 17);

    connect(btntool1, &QToolButton::clicked, this, [this] { guarded([this] { btntool1Click(); }); });
    // These handlers hang on clicked, which Qt sends for the user's clicks but not for
    // setChecked(). ShowZoomOptions() can therefore set the boxes without starting a document
    // edit.
    connect(cb_ZoomOn, &QCheckBox::clicked, this, [this] { guarded([this] { cb_ZoomOnClick(); }); });
    connect(rb_selcol, &QRadioButton::clicked, this, [this] { guarded([this] { rb_selcolClick(); }); });
    connect(rb_allcol, &QRadioButton::clicked, this, [this] { guarded([this] { rb_selcolClick(); }); });
    ClearZoom(shpZoom->canvas().pixels());
}

bool ToolPanel::autoCopyColors() const { return page_.session().designer.cb_CopyColors; }

void ToolPanel::setEyedropperLook(bool on) { Bevel1->setFrameShadow(on ? QFrame::Sunken : QFrame::Raised); }

void ToolPanel::SpriteColorPick(int target)
{
    // The bevel and the prompt change only once arming has succeeded; a refusal leaves both as
    // they were.
    if (!ArmForFrameColour(page_.interaction, page_.model().state.selectedFrame, target))
        return;
    setEyedropperLook(true);
    page_.host.showStatus("Select a new color for current sprite. Switch off eyedropper or RIGHT-CLICK when done.");
}

void ToolPanel::SharedColorPick(int target)
{
    if (!ArmForSharedColour(page_.interaction, target))
        return;
    setEyedropperLook(true);
    page_.host.showStatus(target == 4 ? "Select global color for $D025" : "Select global color for $D026");
}

void ToolPanel::BackgroundPick()
{
    // The background shares the arming of the $D025 and $D026 swatches and differs from them by
    // its target alone.
    if (!ArmForSharedColour(page_.interaction, BackgroundPickTarget))
        return;
    setEyedropperLook(true);
    page_.host.showStatus("Select the picture's background color");
}

void ToolPanel::BackgroundAutoClick()
{
    page_.session().pictureSettings.background = BackgroundChoice{};
    // The click has already toggled the checkable button, so its check is set again here from the
    // stored choice.
    ShowBackground();
}

void ToolPanel::ShowBackground()
{
    const BackgroundChoice& choice = page_.session().pictureSettings.background;
    // The count runs once a picture: the pictures are never changed in place, and the kept copy holds its pixels.
    const Picture& picture = page_.session().picture;
    // Comparing the address is enough because the kept copy holds the counted pixels: no other
    // picture can take that address meanwhile. The count is made even while a chosen colour is
    // shown, so switching to Auto on the same picture needs no new one.
    if (countedPicture_.bits() != picture.bits() || countedPicture_.width() != picture.width()) {
        countedPicture_ = picture;
        mostFrequent_ = MostFrequentColour(picture.view());
    }
    const PcColor colour = choice.chosen ? choice.colour : mostFrequent_;
    setSwatchColor(shpBackground, colour);
    btnBackgroundAuto->setChecked(!choice.chosen);
    // Packs the three parts into one number for six hex digits: red 18, green 52, blue 86 gives
    // 123456. The zero padding keeps pure blue at 0000ff instead of ff.
    const unsigned rgb = static_cast<unsigned>(redOf(colour) << 16 | greenOf(colour) << 8 | blueOf(colour));
    shpBackground->setToolTip(
        QStringLiteral("Picture background #%1, %2. Click it, then a colour on the canvas, to choose another.")
            .arg(rgb, 6, 16, QLatin1Char('0'))
            .arg(choice.chosen ? "picked with the eyedropper" : "the most frequent colour"));
}

void ToolPanel::btntool1Click()
{
    CanvasInteraction& state = page_.interaction;
    switch (state.canvasMode) {
    case CanvasMode::PickColor:
        LeaveEyedropper();
        break;
    case CanvasMode::Normal:
        SpriteColorPick(1);
        // SpriteColorPick() returns early when arming is refused, so the look is set again below
        // in either case. Its own prompt is replaced by the one that follows.
        ArmEyedropper(state, page_.model().state.selectedFrame);
        setEyedropperLook(true);
        page_.host.showStatus("PICK A COLOR, RIGHT-CLICK TO LEAVE");
        break;
    // In other canvas modes the click does nothing, so it does not interrupt what the canvas is
    // doing.
    default:
        break;
    }
}

void ToolPanel::LeaveEyedropper()
{
    LeaveColourPick(page_.interaction);
    setEyedropperLook(false);
    page_.host.showStatus(QString());
}

void ToolPanel::ApplyPickedColor(PcColor colour, bool fromCanvas)
{
    SpriteModel& model = page_.model();
    setSwatchColor(shpColor, colour);
    // A pick from the palette strip leaves this colour alone, so new frames go on taking the last
    // colour picked on the canvas.
    if (fromCanvas)
        model.state.lastPickedColor = colour;
    // The swatch above shows the colour whatever the target; from here on the returned effect
    // decides what else is refreshed.
    switch (ApplyPick(model, page_.interaction.pickTarget, colour)) {
    case PickEffect::FrameColour:
        // The colour joins the last-used row, then the preview and the sprite panel are brought up
        // to date with the frame.
        page_.globals->rows->ColLastUsedAdd(colour);
        Zoom();
        page_.ShowSpriteInfo();
        break;
    case PickEffect::SharedD025:
        page_.globals->setD025PcColor(colour);
        break;
    case PickEffect::SharedD026:
        page_.globals->setD026PcColor(colour);
        break;
    case PickEffect::PictureBackground:
        // OutsidePicture is not accepted as a background: the earlier choice stays and is merely
        // shown again.
        if (colour != OutsidePicture)
            page_.session().pictureSettings.background = BackgroundChoice{true, colour};
        ShowBackground();
        break;
    case PickEffect::None:
        break;
    }
}

void ToolPanel::Zoom()
{
    // The drawing goes into the control's pixel buffer and reaches the screen with the repaint
    // that update() asks for.
    DrawZoom(shpZoom->canvas().pixels(), page_.model(), page_.pictureView());
    shpZoom->update();
}

void ToolPanel::ShowZoomOptions()
{
    const DesignerState& state = page_.model().state;
    // Any value but 0 counts as on. Below, checking one radio button unchecks the other, since
    // both share a parent and are exclusive by default.
    cb_ZoomOn->setChecked(state.zoomEnabled != 0);
    (state.zoomAllColors ? rb_allcol : rb_selcol)->setChecked(true);
}

void ToolPanel::cb_ZoomOnClick()
{
    const int32_t on = cb_ZoomOn->isChecked() ? 1 : 0;
    // The edit is made only when the value differs, so clicking an option that already holds does
    // not touch the document. The preview is redrawn either way.
    if (page_.model().state.zoomEnabled != on)
        page_.document.edit(Change::ZoomOptions, [&](Session& work) { work.model.state.zoomEnabled = on; });
    Zoom();
}

void ToolPanel::rb_selcolClick()
{
    // Serves both radio buttons: exactly one is checked, so rb_selcol being off means all colours.
    const int32_t all = rb_selcol->isChecked() ? 0 : 1;
    if (page_.model().state.zoomAllColors != all)
        page_.document.edit(Change::ZoomOptions, [&](Session& work) { work.model.state.zoomAllColors = all; });
    Zoom();
}

}  // namespace zorp
