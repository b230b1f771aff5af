#include "designer/SpritePanel.h"

#include "designer/CanvasModel.h"
#include "designer/ColourRows.h"
#include "designer/DesignerPage.h"
#include "designer/EditorOptions.h"
#include "designer/GlobalsStrip.h"
#include "designer/ToolPanel.h"
#include "document/Document.h"
#include "model/Convert.h"
#include "model/FramePlace.h"
#include "model/Records.h"
#include "widgets/Guarded.h"
#include "widgets/PageHost.h"
#include "widgets/PalettePopup.h"
#include "widgets/Widgets.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>
#include <QVariant>

namespace zorp {

namespace {

// Boxes are only written when what they show changes (the panel refreshes on every pointer move).
void showText(QLineEdit* box, const QString& text)
{
    if (box->text() != text)
        box->setText(text);
}

}  // namespace

UpDown::UpDown(QWidget* parent, const QString& name, QLineEdit* associate, int minimum, int maximum)
    : QWidget(parent), associate_(associate), minimum_(minimum), maximum_(maximum)
{
    setObjectName(name);
    up = new QToolButton(this);
    up->setObjectName(name + "_up");
    up->setArrowType(Qt::UpArrow);
    down = new QToolButton(this);
    down->setObjectName(name + "_down");
    down->setArrowType(Qt::DownArrow);
    connect(up, &QToolButton::clicked, this, [this] { guarded([this] { stepBy(1); }); });
    connect(down, &QToolButton::clicked, this, [this] { guarded([this] { stepBy(-1); }); });
}

void UpDown::setPosition(int value) { position_ = std::clamp(value, minimum_, maximum_); }

void UpDown::setMaximum(int maximum)
{
    maximum_ = std::max(minimum_, maximum);
    position_ = std::clamp(position_, minimum_, maximum_);
}

void UpDown::stepBy(int step)
{
    const int next = position_ + step;
    if (next < minimum_ || next > maximum_)
        return;
    if (changing && !changing(next))
        return;
    position_ = next;
    associate_->setText(QString::number(next));
}

SpritePanel::SpritePanel(DesignerPage& page) : QFrame(&page), page_(page)
{
    setObjectName("Panel_Sprite");
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Raised);

    makeLabel(this, "Label_Number", "Number", 8, 8);
    sprNumber = makeCombo(this, "sprNumber", 56, 4, 64, 21);

    makeLabel(this, "Label_PosX", "Pos X", 8, 34);
    lblSSposX = makeEdit(this, "lblSSposX", "0", 44, 30, 40, 21);
    UpDown1 = new UpDown(this, "UpDown1", lblSSposX, 0, SmallPictureFrameLimit);
    UpDown1->setGeometry(84, 30, 15, 21);
    makeLabel(this, "Label_PosY", "Pos Y", 112, 34);
    lblSSposY = makeEdit(this, "lblSSposY", "0", 148, 30, 40, 21);
    UpDown2 = new UpDown(this, "UpDown2", lblSSposY, 0, SmallPictureFrameLimit);
    UpDown2->setGeometry(188, 30, 15, 21);
    for (UpDown* arrows : {UpDown1, UpDown2}) {
        arrows->up->setGeometry(0, 0, 15, 10);
        arrows->down->setGeometry(0, 11, 15, 10);
    }

    makeLabel(this, "Label_PixelsConversion", "Pixels conversion:", 8, 58);
    const char* pcCaptions[3] = {"PC 1", "PC 2", "PC 3"};
    const char* c64Captions[3] = {"=> C64 Color", "=> C64 Color 2", "=> C64 Color 3"};
    QFrame** pcSwatches[3] = {&shpPCColor, &shpPCColor2, &shpPCColor3};
    QFrame** c64Swatches[3] = {&shpC64Color, &shpC64Color2, &shpC64Color3};
    QLineEdit** c64Boxes[3] = {&SprC64Col, &SprC64Col2, &SprC64Col3};
    for (int i = 0; i < 3; ++i) {
        const int y = 76 + 20 * i;
        const QString suffix = i == 0 ? QString() : QString::number(i + 1);
        makeLabel(this, QStringLiteral("Label_PC%1").arg(i + 1), pcCaptions[i], 8, y + 2);
        *pcSwatches[i] = makeSwatch(this, "shpPCColor" + suffix, 40, y, 17, 17, buttonFaceColor());
        (*pcSwatches[i])->setCursor(Qt::PointingHandCursor);
        makeLabel(this, QStringLiteral("Label_C64Color%1").arg(i + 1), c64Captions[i], 60, y + 2);
        *c64Swatches[i] = makeSwatch(this, "shpC64Color" + suffix, 150, y, 17, 17, buttonFaceColor());
        *c64Boxes[i] = makeEdit(this, "SprC64Col" + suffix, "", 172, y, 28, 17);
        (*c64Boxes[i])->setFrame(false);
        attachPalettePopup(*c64Swatches[i], *c64Boxes[i]);
    }
    bc_btnmode = makeButton(this, "bc_btnmode", "HiRes", 204, 113, 60, 22);
    Label94 = makeLabel(this, "Label94", "( Click on PC Color above to pick another one )", 8, 134, 260, 14);

    Image4 = new QToolButton(this);
    Image4->setObjectName("Image4");
    Image4->setText("+");
    Image4->setToolTip("Add Single Sprite");
    Image4->setGeometry(200, 148, 28, 26);
    connect(Image4, &QToolButton::clicked, this, [this] { guarded([this] { page_.Image4Click(); }); });

    Image5 = new QToolButton(this);
    Image5->setObjectName("Image5");
    Image5->setText("-");
    Image5->setToolTip("Delete LAST Sprite");
    Image5->setGeometry(236, 148, 28, 26);
    Image5->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(Image5, &QToolButton::clicked, this, [this] { guarded([this] { page_.Image5Click(); }); });
    connect(Image5, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { page_.host.popupSpriteMenu(Image5->mapToGlobal(at)); });

    UpDown1->changing = [this](int value) { return UpDown1ChangingEx(value); };
    UpDown2->changing = [this](int value) { return UpDown2ChangingEx(value); };
    connect(lblSSposX, &QLineEdit::textChanged, this, [this] { guarded([this] { lblSSposXChange(); }); });
    connect(lblSSposY, &QLineEdit::textChanged, this, [this] { guarded([this] { lblSSposYChange(); }); });
    connect(lblSSposX, &QLineEdit::editingFinished, this, [this] { guarded([this] { positionFinished(lblSSposX, true); }); });
    connect(lblSSposY, &QLineEdit::editingFinished, this, [this] { guarded([this] { positionFinished(lblSSposY, false); }); });
    connect(sprNumber, &QComboBox::activated, this, [this](int index) { guarded([this, index] { sprNumberChange(index); }); });
    connect(SprC64Col, &QLineEdit::textChanged, this, [this] { guarded([this] { SprC64ColChange(); }); });
    connect(SprC64Col2, &QLineEdit::textChanged, this, [this] { guarded([this] { SprC64Col2Change(); }); });
    connect(SprC64Col3, &QLineEdit::textChanged, this, [this] { guarded([this] { SprC64Col3Change(); }); });
    connect(bc_btnmode, &QPushButton::clicked, this, [this] { guarded([this] { bc_btnmodeClick(); }); });
    // "PC 1" reacts to the button going down, "PC 2" and "PC 3" to the button coming up.
    onSwatchMouse(shpPCColor, QEvent::MouseButtonPress, [this] { page_.toolPanel->SpriteColorPick(1); });
    onSwatchMouse(shpPCColor2, QEvent::MouseButtonRelease, [this] { page_.toolPanel->SpriteColorPick(2); });
    onSwatchMouse(shpPCColor3, QEvent::MouseButtonRelease, [this] { page_.toolPanel->SpriteColorPick(3); });
}

void SpritePanel::ShowSpriteInfo()
{
    UpDown1->setMaximum(MaxFrameX(page_.picture().width()));
    UpDown2->setMaximum(MaxFrameY(page_.picture().height()));
    SpriteModel& model = page_.model();
    const DesignerState& state = model.state;
    if (page_.interaction.dragging == 1)
        return;
    if (state.selectedFrame == -1) {
        sprNumber->setCurrentIndex(-1);
        const PcColor face = buttonFaceColor();
        for (QFrame* swatch : {shpPCColor, shpPCColor2, shpPCColor3, shpC64Color, shpC64Color2, shpC64Color3,
                               page_.toolPanel->shpColorPick})
            showSwatch(swatch, face);
        showText(lblSSposX, "0");
        showText(lblSSposY, "0");
        for (QLineEdit* box : {SprC64Col, SprC64Col2, SprC64Col3})
            showText(box, QString());
        bc_btnmode->setText("mode");
        return;
    }
    const int selected = state.selectedFrame;
    const DesignSprite& frame = model.frame(selected);
    if (sprNumber->currentIndex() != selected)
        sprNumber->setCurrentIndex(selected < sprNumber->count() ? selected : -1);
    showText(lblSSposX, QString::number(frame.x));
    showText(lblSSposY, QString::number(frame.y));
    // The frame is read again after each write: a box's change handling may refresh the panel itself.
    showSwatch(shpPCColor, model.frame(selected).pcColor1);
    showSwatch(shpPCColor2, model.frame(selected).pcColor2);
    showSwatch(shpPCColor3, model.frame(selected).pcColor3);
    showText(SprC64Col, QString::number(model.frame(selected).c64Color1));
    showText(SprC64Col2, QString::number(model.frame(selected).c64Color2));
    showText(SprC64Col3, QString::number(model.frame(selected).c64Color3));
    const auto c64 = [&](int32_t index) { return model.palette[static_cast<size_t>(index & 15)]; };
    showSwatch(shpC64Color, c64(model.frame(selected).c64Color1));
    showSwatch(shpC64Color2, c64(model.frame(selected).c64Color2));
    showSwatch(shpC64Color3, c64(model.frame(selected).c64Color3));
    const QString mode = model.frame(selected).mode == 1 ? "Multi" : "HiRes";
    if (bc_btnmode->text() != mode)
        bc_btnmode->setText(mode);
    page_.globals->rows->C64LastUsed(model.frame(selected).c64Color1);
}

void SpritePanel::positionChange(QLineEdit* box, UpDown* arrows, bool horizontal)
{
    // Each keystroke applies: text that is no integer (yet) is ignored, a value beyond the range is taken as the
    // range's end and the box says so at once, so the box and the frame never disagree about a number.
    int typed = 0;
    if (!tryStrToInt(box->text().toStdString(), typed))
        return;
    const int value = arrows->clamped(typed);
    if (value != typed)
        showText(box, QString::number(value));  // comes back here with the value in range
    arrows->setPosition(value);
    const SpriteModel& model = page_.model();
    const int selected = model.state.selectedFrame;
    if (selected == -1)
        return;
    const DesignSprite& frame = model.frame(selected);
    if ((horizontal ? frame.x : frame.y) == value)
        return;  // the panel showing a newly selected frame: nothing moved, nothing to repaint
    page_.document.edit(Change::Frames, [&](Session& work) {
        DesignSprite& moved = work.model.frame(selected);
        (horizontal ? moved.x : moved.y) = value;
    });
}

void SpritePanel::positionFinished(QLineEdit* box, bool horizontal)
{
    // Enter or leaving the box: a text that was no number gives way to where the frame is.
    const SpriteModel& model = page_.model();
    const int selected = model.state.selectedFrame;
    const int at = selected == -1 ? 0 : horizontal ? model.frame(selected).x : model.frame(selected).y;
    showText(box, QString::number(at));
}

void SpritePanel::lblSSposXChange() { positionChange(lblSSposX, UpDown1, true); }
void SpritePanel::lblSSposYChange() { positionChange(lblSSposY, UpDown2, false); }

bool SpritePanel::positionChanging(int newValue, bool horizontal)
{
    const SpriteModel& model = page_.model();
    const int selected = model.state.selectedFrame;
    if (selected == -1)
        return true;
    const DesignSprite& frame = model.frame(selected);
    const bool overlaps = horizontal ? Collision(model, selected, newValue, frame.y) : Collision(model, selected, frame.x, newValue);
    return !(overlaps && page_.session().designer.cb_Collision);
}

bool SpritePanel::UpDown1ChangingEx(int newValue) { return positionChanging(newValue, true); }
bool SpritePanel::UpDown2ChangingEx(int newValue) { return positionChanging(newValue, false); }

void SpritePanel::sprNumberChange(int index)
{
    int n = 0;
    if (index < 0 || !tryStrToInt(sprNumber->itemText(index).toStdString(), n))
        return;
    // Showing the newly selected frame makes its colour the last used one.
    page_.document.edit(Change::Frames | Change::Selection | Change::SharedColours, [&](Session& work) {
        work.model.state.selectedFrame = n;
        ChangeOrder(work.model, n);
        if (n >= 0 && n < work.model.current().frameCount)
            work.model.state.lastC64Color = work.model.frame(n).c64Color1;
    });
}

void SpritePanel::c64ColourChange(QLineEdit* box, int rule)
{
    if (box->text().isEmpty())
        return;
    const int n = strToInt(box->text().toStdString());
    if (!IsC64Colour(n))
        return;
    const int selected = page_.model().state.selectedFrame;
    if (selected == -1)
        return;
    // The typed colour becomes the last used one; a Multi preview shows the rules' C64 colours.
    page_.document.edit(Change::Frames | Change::SharedColours, [&](Session& work) {
        DesignSprite& frame = work.model.frame(selected);
        (rule == 1 ? frame.c64Color1 : rule == 2 ? frame.c64Color2 : frame.c64Color3) = n;
        work.model.state.lastC64Color = n;
    });
}

void SpritePanel::SprC64ColChange() { c64ColourChange(SprC64Col, 1); }
void SpritePanel::SprC64Col2Change() { c64ColourChange(SprC64Col2, 2); }
void SpritePanel::SprC64Col3Change() { c64ColourChange(SprC64Col3, 3); }

void SpritePanel::bc_btnmodeClick()
{
    const int selected = page_.model().state.selectedFrame;
    if (selected == -1)
        return;
    page_.document.edit(Change::Frames, [&](Session& work) {
        DesignSprite& frame = work.model.frame(selected);
        frame.mode = frame.mode != 0 ? 0 : 1;
    });
}

}  // namespace zorp
