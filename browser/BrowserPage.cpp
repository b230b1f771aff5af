/*
 * Builds the browser page and turns its buttons, selectors and mouse moves into views, object
 * switches and saved files. Every view is drawn straight into the picture of Image3, and the
 * object and map views go through SizeViewPicture first, because it may replace that picture.
 * viewKind_ and viewObject_ remember what was drawn last; Refresh uses them to decide whether a
 * change of the current object calls for a new drawing. Options such as the background and the
 * check boxes are read from the document's session when a handler draws or saves.
 */
#include "browser/BrowserPage.h"

#include "browser/BrowserC64Preview.h"
#include "browser/FontsPanel.h"
#include "document/Document.h"
#include "export/Exporter.h"
#include "export/ObjectProgram.h"
#include "export/SpriteFiles.h"
#include "model/BrowserViews.h"
#include "model/C64Palette.h"
#include "model/Convert.h"
#include "model/Objects.h"
#include "model/Records.h"
#include "widgets/Guarded.h"
#include "widgets/ImageControl.h"
#include "widgets/PageGrowth.h"
#include "widgets/PageHost.h"
#include "widgets/PageRefresh.h"
#include "widgets/PalettePopup.h"
#include "widgets/Widgets.h"
#include "widgets/ZoomView.h"

#include <QCheckBox>
#include <QLabel>

namespace zorp {

namespace {

// Drops the checked flag that clicked carries, so handlers take no arguments, and runs the copied
// handler inside guarded. The context ends the connection when it is destroyed, so a handler that
// captured the page cannot run after it.
template <typename Handler>
void onClick(QAbstractButton* button, QObject* context, Handler handler)
{
    QObject::connect(button, &QAbstractButton::clicked, context, [handler] { guarded(handler); });
}

// Returns the button it was given, so that creating it, setting its hint and storing it in a
// member fit in one expression.
QPushButton* hinted(QPushButton* button, const QString& hint)
{
    button->setToolTip(hint);
    return button;
}

// The save dialog settings of the page's writers.
const SaveDialogSetup BankSpritesDialog{".zsb", "sbank_01", "ZSB (ZORP Sprites Bank File)|*.zsb", "Save Sprites Bank as.."};
const SaveDialogSetup BankMapDialog{".zpf", "pos_col", "ZPF (ZORP Positions & Colors File)|*.zpc", "Save Positions & Colors as.."};

}  // namespace

// The order matters: the panels must exist before BuildExportMenus, which resizes Button30 and
// adds buttons to the object and bank panels. The handlers that draw or switch objects are
// connected near the end, so the starting values set here do not run them.
BrowserPage::BrowserPage(Document& doc, PageHost& owner, QWidget* parent) : QWidget(parent), document(doc), host(owner)
{
    setObjectName("TabSheet2");

    Image3 = new ImageControl(this, "Image3", QRect(0, 0, BrowserViewSize, BrowserViewSize));
    Image3->picture();  // the views draw into a picture of the view's specified size, whatever the box's size
    view = new ZoomView(this, Image3, QRect(0, 0, BrowserViewSize, BrowserViewSize), Qt::AlignLeft | Qt::AlignTop);
    QLabel* cursorCaption = makeLabel(this, "Label_CursorPos", "Cursor position (in object's square):", 0, 472);
    lb_cursor_pos = makeLabel(this, "lb_cursor_pos", "", cursorCaption->geometry().right() + 6, 472, 250, 16);
    // The caption must end before the combo at x 128: a wide screen font is made smaller to fit.
    QLabel* backgroundCaption = makeLabel(this, "Label_Bkcol", "Background C64 color #", 0, 496);
    QFont captionFont = backgroundCaption->font();
    // Shrinks in half-point steps: a caption that fits only at 8 points goes 9, 8.5, 8. At 5
    // points the loop stops even if the text is still too wide, so it cannot run forever.
    while (backgroundCaption->sizeHint().width() > 126 && captionFont.pointSizeF() > 5) {
        captionFont.setPointSizeF(captionFont.pointSizeF() - 0.5);
        backgroundCaption->setFont(captionFont);
    }
    backgroundCaption->adjustSize();
    ed_bkcol = makeCombo(this, "ed_bkcol", 128, 488, 49, 21);
    ed_bkcol->setEditable(true);
    for (int i = 0; i < 16; ++i)
        ed_bkcol->addItem(QString::number(i));
    // The entries are added in order, so index 1 is also colour 1. The swatch gets palette entry 1
    // by hand below, because its connection to this combo is made only after this line.
    ed_bkcol->setCurrentIndex(1);
    shp_bkcol = makeSwatch(this, "shp_bkcol", 181, 490, 17, 17, makeC64Palette()[1]);
    attachPalettePopup(shp_bkcol, ed_bkcol);
    makeLabel(this, "Label_ObZoom", "Zoom:", 216, 492);
    ob_zoom = view->makeZoomBox(this, "ob_zoom", QRect(258, 488, 49, 21));
    connect(ed_bkcol, &QComboBox::currentTextChanged, this,
            [this](const QString& text) { showColourSwatch(shp_bkcol, text, this->document.work().model.palette); });

    // Object panel.
    objectPanel = makePanel(this, "Panel_BrowserObject", 464, 0, 265, 241);
    makeLabel(objectPanel, "Label_EdObNo", "No. :", 8, 8);
    ed_ObNumber = makeCombo(objectPanel, "ed_ObNumber", 48, 4, 57, 21);
    ed_ObNumber->setEditable(true);
    makeLabel(objectPanel, "Label_EdObName", "Name:", 8, 36);
    ed_ObName = makeEdit(objectPanel, "ed_ObName", "", 48, 32, 209, 21);
    ed_ObName->setReadOnly(true);
    makeLabel(objectPanel, "Label_EdObInclSpr", "Included sprites:", 8, 62);
    ed_ObInclSpr = makeLabel(objectPanel, "ed_ObInclSpr", "0", 104, 62, 60, 16);
    QFont bold = ed_ObInclSpr->font();
    bold.setBold(true);
    ed_ObInclSpr->setFont(bold);
    Button4 = hinted(makeButton(objectPanel, "Button4", "Show", 8, 84, 81, 25), "Show Object");
    Button22 = makeButton(objectPanel, "Button22", "Summary", 92, 84, 81, 25);
    Button20 = makeButton(objectPanel, "Button20", "Optimize", 176, 84, 81, 25);
    QFont struckOut = Button20->font();
    struckOut.setStrikeOut(true);
    Button20->setFont(struckOut);
    Button20->setStyleSheet("color: black;");
    Button12 = hinted(makeButton(objectPanel, "Button12", "Save sprites", 8, 116, 121, 25), "Save sprites from current Object");
    Button13 = hinted(makeButton(objectPanel, "Button13", "Save pos.+col.", 136, 116, 121, 25),
                      "Save sprite positions and colors (from current Object)");
    ob_cb00 = makeCheckBox(objectPanel, "ob_cb00", "Move to (0,0)", 136, 146, 121, 17, true);
    Button14 = hinted(makeButton(objectPanel, "Button14", "Save Object with displayer", 8, 172, 249, 25), "SYS6656 on C64 to RUN");
    Button14->setFont(bold);
    Button30 = makeButton(objectPanel, "Button30", "Save as FONTs", 8, 204, 249, 25);

    c64Panel = makePanel(this, "Panel_BrowserC64", 736, 164, 176, 77);
    bc_c64preview = makeButton(c64Panel, "bc_c64preview", "Preview on C64", 8, 8, 160, 25);
    bc_c64fonts = makeButton(c64Panel, "bc_c64fonts", "Preview FONTs on C64", 8, 40, 160, 25);

    // Bank panel.
    bankPanel = makePanel(this, "Panel_BrowserBank", 464, 248, 265, 145);
    Button7 = hinted(makeButton(bankPanel, "Button7", "Show bank", 8, 8, 121, 25), "Show sprites bank");
    ob_cbblack = makeCheckBox(bankPanel, "ob_cbblack", "sprites in black", 136, 12, 121, 17, false);
    Button19 = makeButton(bankPanel, "Button19", "Show map", 8, 40, 121, 25);
    ob_cbnum = makeCheckBox(bankPanel, "ob_cbnum", "with numbers", 136, 44, 121, 17, false);
    Button3 = hinted(makeButton(bankPanel, "Button3", "Save sprites", 8, 104, 121, 25), "Save full sprites bank");
    Button10 = hinted(makeButton(bankPanel, "Button10", "Save map.+col.", 136, 104, 121, 25), "Save sprite positions and colors");

    // Magnifier panel.
    zoomPanel = makePanel(this, "Panel_BrowserZoom", 464, 400, 265, 97);
    makeLabel(zoomPanel, "Label_EdZoom", "ZOOM", 8, 8);
    shpEdZoom = new ImageControl(zoomPanel, "shpEdZoom", QRect(8, 24, MagnifierWidth, MagnifierHeight));
    cb_EdZoom = makeCheckBox(zoomPanel, "cb_EdZoom", "Enable ZOOM", 96, 48, 121, 17, false);
    // Gives the magnifier its first picture. Both Image3 and shpEdZoom must already exist, because
    // Ed_Zoom reads one and draws into the other.
    Ed_Zoom(0, 0);
    BuildToolPanels();
    BuildExportMenus();

    // A larger window gives its room to the view; the panels right of it and the lines under it follow its edges.
    auto* growth = new PageGrowth(this);
    growth->add(view, Grows);
    for (QWidget* panel : {objectPanel, c64Panel, bankPanel, zoomPanel})
        growth->add(panel, MovesRight);
    // Picks up the lines under the view by position, so it has to come after they are created.
    // Labels at y 472 and combos at 488 lie below the 450 pixel view and move down; zoomPanel at
    // 400 does not count and only moves right. Direct children only, because controls inside a
    // panel already travel with it.
    for (QWidget* line : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (line->y() >= BrowserViewSize)
            growth->add(line, MovesDown);

    // For an editable combo this signal comes with each keystroke as well as with a choice from
    // the list, so the handler has to cope with half-typed numbers.
    connect(ed_ObNumber, &QComboBox::currentTextChanged, this, [this] { guarded([this] { ed_ObNumberChange(); }); });
    connect(ed_bkcol, &QComboBox::currentTextChanged, this,
            [this](const QString& typed) { guarded([this, &typed] { ed_bkcolChange(typed); }); });
    // The read-only name box renames as the designer's name box does, taking that box's text.
    onFocusOut(ed_ObName, [this] {
        // The function stays empty until the window sets it, and calling an empty std::function
        // throws.
        if (takeTypedName)
            takeTypedName();
        // Sent on every loss of focus, whether or not a name was typed, after the name has been
        // taken, so that listeners read the new one.
        document.notify(Change::Objects);
    });
    new PageRefresh(this, document, [this](Changes what, bool restored) { Refresh(what, restored); });
    onClick(Button4, this, [this] { Button4Click(); });
    onClick(Button22, this, [this] { Button22Click(); });
    onClick(Button20, this, [this] { Button20Click(); });
    onClick(Button12, this, [this] { Button12Click(); });
    onClick(Button13, this, [this] { Button13Click(); });
    onClick(Button14, this, [this] { Button14Click(); });
    onClick(Button30, this, [this] { Button30Click(); });
    onClick(bc_c64preview, this, [this] { PreviewObjectOnC64(this, document.session().model, host.displayerFolder(), moveToOrigin()); });
    onClick(bc_c64fonts, this, [this] {
        PreviewFontsOnC64(this, document.session().model, host.displayerFolder(), Panel14->chosenColour(), document.session().browser.ob_cballcol);
    });
    onClick(Button7, this, [this] { Button7Click(); });
    onClick(Button19, this, [this] { Button19Click(); });
    onClick(Button3, this, [this] { Button3Click(); });
    onClick(Button10, this, [this] { Button10Click(); });
    onClick(cb_EdZoom, this, [this] { cb_EdZoomClick(); });
    connect(Image3, &ImageControl::mouseMove, this,
            [this](int x, int y, Qt::MouseButtons, Qt::KeyboardModifiers) { guarded([this, x, y] { Image3MouseMove(x, y); }); });
}

// Clearing and filling the combo changes its text, and the first entry added to an empty combo
// becomes the current one. Without the blocker that "1" would reach ed_ObNumberChange and switch
// the work to the first object before the real one is selected.
void BrowserPage::FillObjectNumbers(int count)
{
    const QSignalBlocker blocker(ed_ObNumber);
    ed_ObNumber->clear();
    for (int i = 1; i <= count; ++i)
        ed_ObNumber->addItem(QString::number(i));
    // currentObject counts from 0 and so equals the list index: object 2 selects the entry "3".
    ed_ObNumber->setCurrentIndex(document.work().model.state.currentObject);
}

// The order counts: the selector and name are updated first, then the view follows the object.
// Restored work needs its own drawing, because followCurrentObject compares only indexes and would
// take object 0 of the new work for object 0 of the old one.
void BrowserPage::Refresh(Changes what, bool restored)
{
    if (what.hasAny(Change::Objects | Change::Frames | Change::Bank)) {
        ShowObjects();
        followCurrentObject();
    }
    if (restored)
        EdClrShowObject();  // the view shows this work's object, not what an earlier work left there
}

void BrowserPage::ShowObjects()
{
    FillObjectNumbers(document.work().model.state.objectCount);
    ed_ShowObjectInfo();
}

// Text that is no number, such as an emptied box, is ignored, and so is a number outside 1 to
// objectCount. With 12 objects, typing "12" passes through "1", so object 1 becomes current for a
// moment before object 12 does.
void BrowserPage::ed_ObNumberChange()
{
    int n = 0;
    if (!tryStrToInt(ed_ObNumber->currentText().toStdString(), n))
        return;
    if (n >= 1 && n <= document.work().model.state.objectCount) {
        // The switch keeps the design frames of every object; the designer shows the new current one.
        if (SwitchObject(document.work().model, n - 1))
            document.notify(Change::Objects | Change::Frames | Change::Selection);
        // Runs even when SwitchObject reports no switch, so choosing a number puts the object view
        // in place of a map or bank view.
        EdClrShowObject();
    }
}

// Redraws only when the current object's index differs from the one drawn, so an edit to the same
// object leaves the view as it was. A bank view or a panel's own picture matches neither branch
// and stays.
void BrowserPage::followCurrentObject()
{
    if (viewObject_ == document.session().model.state.currentObject)
        return;
    if (viewKind_ == ViewKind::Object)
        EdClrShowObject();
    else if (viewKind_ == ViewKind::Map)
        Button19Click();
}

void BrowserPage::ed_ShowObjectInfo()
{
    const SpriteObject& object = document.work().model.current();
    ed_ObName->setText(QString::fromStdString(object.name));
    ed_ObInclSpr->setText(QString::number(object.slotCount));
    // The number is written back into the box whose change switches objects. Blocking its signals
    // keeps a refresh caused by a switch from starting another one.
    const QSignalBlocker blocker(ed_ObNumber);
    ed_ObNumber->setCurrentText(QString::number(document.work().model.state.currentObject + 1));
}

void BrowserPage::refreshView() { Image3->update(); }

// Passes the session's number on as text, so the stored background and a typed one go through the
// same range check in showObjectOn.
void BrowserPage::EdClrShowObject() { showObjectOn(QString::number(document.session().browser.ed_bkcol)); }

void BrowserPage::showObjectOn(const QString& typed)
{
    const int background = strToInt(typed.toStdString());
    // Only the 16 C64 colours can be a background; another number leaves the view as it is.
    if (!IsC64Colour(background))
        return;
    // Comes before canvas() is asked for its pixels, because a change of size puts a new picture
    // into Image3. The range check above comes earlier still, so a refused colour such as 16
    // leaves the picture and the record of what is shown untouched.
    SizeViewPicture(ObjectViewSize(document.work().model.current()));
    ShowObjectView(Image3->canvas().pixels(), document.work().model, background);
    // Noted only after a drawing was made; followCurrentObject relies on the pair to know what is
    // on screen and for which object.
    viewKind_ = ViewKind::Object;
    viewObject_ = document.session().model.state.currentObject;
    refreshView();
}

void BrowserPage::ShowRange()
{
    // The namespace is needed: inside the class, the plain name finds this member, which hides the
    // free function. The size and the noted view kind are left alone, so the sprites go over
    // whatever picture is there.
    zorp::ShowRange(Image3->canvas().pixels(), document.work().model);
    refreshView();
}

void BrowserPage::SizeViewPicture(ViewSize size)
{
    const QSize wanted(size.width, size.height);
    // At an equal size the picture keeps its old pixels, so callers cannot count on a blank one;
    // the drawing that follows has to cover what was there.
    if (Image3->picture().size() == wanted)
        return;
    QImage picture(wanted, QImage::Format_RGB32);
    // A QImage made from a size alone has undefined contents, so it is filled with opaque white
    // before it is shown.
    picture.fill(0xFFFFFFFFu);
    Image3->setPicture(picture);
    view->fitPicture();
}

void BrowserPage::Button7Click()
{
    // An object view may have given the picture another size; the default ViewSize brings it back
    // before the bank is drawn.
    SizeViewPicture(ViewSize{});
    ShowBankView(Image3->canvas().pixels(), document.work().model, document.session().browser.ob_cbblack);
    viewKind_ = ViewKind::Bank;
    // The bank belongs to no single object, and -1 equals no object index.
    viewObject_ = -1;
    refreshView();
}

void BrowserPage::Button19Click()
{
    SizeViewPicture(ViewSize{});
    // The map drawing hands back its numbers as positions and texts instead of drawing them. They
    // are painted afterwards with the canvas, over the finished map, and only when the option is
    // on.
    const std::vector<MapLabel> labels = ShowMapView(Image3->canvas().pixels(), document.work().model);
    if (document.session().browser.ob_cbnum) {
        Canvas canvas = Image3->canvas();
        canvas.fontColor = Black;
        canvas.brushColor = White;
        for (const MapLabel& label : labels)
            canvas.textOut(label.x, label.y, QString::fromStdString(label.text));
    }
    viewKind_ = ViewKind::Map;
    viewObject_ = document.session().model.state.currentObject;
    refreshView();
}

void BrowserPage::Image3MouseMove(int x, int y)
{
    lb_cursor_pos->setText(QString::fromStdString(CursorPositionText(document.work().model.current(), x, y)));
    Ed_Zoom(x, y);
}

void BrowserPage::cb_EdZoomClick()
{
    browserZoomEnabled = cb_EdZoom->isChecked() ? 1 : 0;
    // No mouse position is kept, so the magnifier is redrawn at (0,0) at once and follows the
    // cursor again from the next mouse move.
    Ed_Zoom(0, 0);
}

void BrowserPage::Ed_Zoom(int x, int y)
{
    // Called when the zoom is off too, with false as the last argument, so that unticking the box
    // also updates the magnifier.
    DrawMagnifier(shpEdZoom->canvas().pixels(), Image3->view(), x, y, browserZoomEnabled == 1);
    shpEdZoom->update();
}

// Reads the session's option, not the check box, just as formatInput does, so the saved files, the
// preview and the exports by format work from one value.
bool BrowserPage::moveToOrigin() const { return document.session().browser.ob_cb00; }

// The bytes are an argument, so they are complete before the dialog opens and are made even if the
// user cancels.
void BrowserPage::Button3Click() { SaveWithDialog(BankSpritesDialog, SpriteBankBytes(document.work().model)); }

void BrowserPage::Button10Click() { SaveWithDialog(BankMapDialog, BankMapBytes(document.work().model)); }

void BrowserPage::Button12Click()
{
    // The number in the file name counts from 0, unlike the selector: the object shown as "1" is
    // offered as "object_0".
    const QString object = QString::number(document.work().model.state.currentObject);
    SaveWithDialog({".zsp", "object_" + object, "ZSP (ZORP Sprites File)|*.zsp", "Save Sprites as.."},
                   ObjectSpritesBytes(document.work().model));
}

void BrowserPage::Button13Click()
{
    const QString object = QString::number(document.work().model.state.currentObject);
    SaveWithDialog({".zpc", "pos_col_" + object, "ZPC (ZORP Positions & Colors File)|*.zpc", "Save positions & colors as.."},
                   ObjectPositionsBytes(document.work().model, moveToOrigin()));
}

void BrowserPage::Button14Click()
{
    // The displayer is read before the dialog, also when the user then cancels.
    const std::optional<DisplayerImage> image = ReadDisplayer(host.displayerFolder(), "disp.prg");
    // Without a displayer there is no program to build, so the export ends before any dialog
    // opens.
    if (!image)
        return;
    const SpriteModel& model = document.work().model;
    // The object's name goes along with the program bytes. at() checks the index and throws if
    // currentObject does not fit the list.
    SaveProgramWithDialog({".prg", "objdisp", "PRG (ZORP Object+Displayer File)|*.prg", "Save as.."},
                          ObjectProgramBytes(model, *image, moveToOrigin()),
                          model.objects.at(static_cast<size_t>(model.state.currentObject)).name);
}

}  // namespace zorp
