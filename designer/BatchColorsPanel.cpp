/*
 * Builds and runs the panel that gives one set of rules to several frames. SetColors opens it and
 * fills it from the selected frame, or from the tool panel and the globals strip when no frame is
 * selected. While it is open, typing recolours the swatches, and moving the focus into certain
 * boxes presets the target or the mode. Button8Click gathers the fields into a BatchColors, hands
 * it to SetColorsForFrames and notifies the document if that wrote anything; the PC colours it
 * passes on are read back from the swatches themselves.
 */
#include "designer/BatchColorsPanel.h"

#include "designer/DesignerPage.h"
#include "designer/GlobalsStrip.h"
#include "designer/ObjectPanel.h"
#include "designer/PanelFields.h"
#include "designer/ToolPanel.h"
#include "model/Convert.h"
#include "widgets/Guarded.h"
#include "widgets/PalettePopup.h"
#include "widgets/Widgets.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QEvent>
#include <QRadioButton>

namespace zorp {

BatchColorsPanel::BatchColorsPanel(DesignerPage& page, QWidget* parent) : QFrame(parent), page_(page)
{
    setObjectName("Panel9");
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Raised);
    setAutoFillBackground(true);
    setGeometry(56, 60, 345, 329);

    auto* title = makeLabel(this, "Label30", "Set colors for multiple sprites", 8, 6, 329, 16);
    title->setAlignment(Qt::AlignCenter);
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);

    bc_scrg = makeGroup(this, "bc_scrg", "Set selected colors to..", 8, 26, 200, 84);
    targets = new QButtonGroup(this);
    const char* captions[3] = {"All Sprites", "Multi-Selected Sprites (green)", "Range"};
    for (int i = 0; i < 3; ++i) {
        auto* radio = new QRadioButton(captions[i], bc_scrg);
        radio->setObjectName(QStringLiteral("bc_scrg_%1").arg(i));
        radio->setGeometry(8, 18 + 20 * i, 186, 18);
        // The ids 0 to 2 are the values of BatchTarget, and Button8Click casts the checked id
        // straight back, so the captions have to keep that order.
        targets->addButton(radio, i);
    }
    targets->button(0)->setChecked(true);
    makeLabel(this, "Label_RangeFrom", "Range: from", 216, 72);
    sc_from = makeEdit(this, "sc_from", "0", 284, 70, 30, 18);
    makeLabel(this, "Label_RangeTo", "to", 216, 94);
    sc_to = makeEdit(this, "sc_to", "0", 284, 92, 30, 18);
    sc_from->setFrame(false);
    sc_to->setFrame(false);

    const char* pcLabels[3] = {"PC Color 1", "PC Color 2", "PC Color 3"};
    const char* c64Labels[3] = {"=> C64 Color 1", "=> C64 Color 2", "=> C64 Color 3"};
    // Pointers to the member pointers let one loop build the three rows and still store each
    // widget in its own member.
    QFrame** pcSwatches[3] = {&sc_PCCol, &sc_PCCol2, &sc_PCCol3};
    QLineEdit** c64Boxes[3] = {&sc_C64, &sc_C642, &sc_C643};
    QFrame** c64Swatches[3] = {&shp_scc64, &shp_scc642, &shp_scc643};
    // The first row's object names carry no digit: sc_C64, then sc_C642 and sc_C643.
    const char* suffix[3] = {"", "2", "3"};
    for (int i = 0; i < 3; ++i) {
        const int y = 120 + 24 * i;
        makeLabel(this, QStringLiteral("Label_scPC%1").arg(i + 1), pcLabels[i], 8, y + 1);
        *pcSwatches[i] = makeSwatch(this, QStringLiteral("sc_PCCol%1").arg(suffix[i]), 72, y, 14, 14, 0xFFFFFF);
        makeLabel(this, QStringLiteral("Label_scC64%1").arg(i + 1), c64Labels[i], 100, y + 1);
        *c64Boxes[i] = makeEdit(this, QStringLiteral("sc_C64%1").arg(suffix[i]), "0", 190, y - 2, 30, 18);
        (*c64Boxes[i])->setFrame(false);
        *c64Swatches[i] = makeSwatch(this, QStringLiteral("shp_scc64%1").arg(suffix[i]), 226, y, 14, 14, 0);
        // The handler below runs long after this loop has ended, so it captures copies of these
        // two pointers and not the loop's arrays.
        QLineEdit* box = *c64Boxes[i];
        QFrame* swatch = *c64Swatches[i];
        attachPalettePopup(swatch, box);
        // textEdited reports the user's typing but not setText, which is why SetColors has to
        // colour the swatches itself when it fills the boxes.
        connect(box, &QLineEdit::textEdited, this, [this, box, swatch] { guarded([=, this] { sc_C64Change(box, swatch); }); });
    }

    makeLabel(this, "Label_scMode", "Also switch mode to..", 8, 196);
    sc_cbmode = makeCombo(this, "sc_cbmode", 130, 192, 120, 21);
    // The order follows ModeSwitch, because the index of an entry is cast to it and back.
    sc_cbmode->addItems({"Don't switch", "HighRes", "MultiColor"});
    makeHelpText(this, "Memo3",
                 {"This function allows to set pixel-picking rules", "for groups of sprites.",
                  "PC Colors are taken from currently selected Sprite", "and can not be changed in this menu."},
                 8, 220, 329, 72);
    Button9 = makeButton(this, "Button9", "Cancel", 8, 298, 120, 24);
    Button8 = makeButton(this, "Button8", "SET COLORS", 217, 298, 120, 24);

    // sc_C64 is not among the watched boxes. SetColors puts the focus there on opening, and the
    // mode stays at "Don't switch" until the user enters the box of colour 2 or 3.
    for (QWidget* box : {static_cast<QWidget*>(sc_from), static_cast<QWidget*>(sc_to), static_cast<QWidget*>(sc_C642),
                         static_cast<QWidget*>(sc_C643)})
        box->installEventFilter(this);
    connect(Button8, &QPushButton::clicked, this, [this] { guarded([this] { Button8Click(); }); });
    connect(Button9, &QPushButton::clicked, this, [this] { guarded([this] { Button9Click(); }); });
    hide();
}

bool BatchColorsPanel::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn) {
        if (watched == sc_from || watched == sc_to)  // sc_fromEnter, sc_toEnter
            targets->button(static_cast<int>(BatchTarget::Range))->setChecked(true);
        else if (watched == sc_C642 || watched == sc_C643)  // sc_C642Enter, sc_C643Enter
            sc_cbmode->setCurrentIndex(static_cast<int>(ModeSwitch::Multi));
    }
    // The event is passed on so that the box still gets its focus; returning true here would
    // swallow it.
    return QFrame::eventFilter(watched, event);
}

void BatchColorsPanel::SetColors()
{
    SpriteModel& model = page_.model();
    const int frameCount = model.current().frameCount;
    // SetColorsForFrames refuses an object with fewer than two frames, so the panel does not open
    // for one.
    if (frameCount < 2)
        return;
    show();
    raise();
    // The mode is reset at each opening, while the target's radio button keeps the choice made the
    // last time.
    sc_cbmode->setCurrentIndex(static_cast<int>(ModeSwitch::Keep));
    // The range is preset to run from 0 to the selected frame, or to the last frame when none is
    // selected: with frame 4 selected the boxes show 0 and 4.
    sc_from->setText("0");
    const int selected = model.state.selectedFrame;
    if (selected < 0) {
        setSwatchColor(sc_PCCol, swatchColor(page_.toolPanel->shpColor));
        // colour 2 is pair %11, which the C64 shows from $D026; colour 3 is pair %01, from $D025
        setSwatchColor(sc_PCCol2, page_.globals->d026PcColor());
        setSwatchColor(sc_PCCol3, page_.globals->d025PcColor());
        sc_C64->setText("0");
        sc_C642->setText(page_.globals->d026Text());
        sc_C643->setText(page_.globals->d025Text());
        setSwatchColor(shp_scc64, model.palette[0]);
        setSwatchColor(shp_scc642, swatchColor(page_.globals->shpD026c));
        setSwatchColor(shp_scc643, swatchColor(page_.globals->shpD025c));
        sc_to->setText(QString::number(frameCount - 1));
    } else {
        const DesignSprite& frame = model.frame(selected);
        sc_to->setText(QString::number(selected));
        setSwatchColor(sc_PCCol, frame.pcColor1);
        setSwatchColor(sc_PCCol2, frame.pcColor2);
        setSwatchColor(sc_PCCol3, frame.pcColor3);
        const int32_t colours[3] = {frame.c64Color1, frame.c64Color2, frame.c64Color3};
        QLineEdit* boxes[3] = {sc_C64, sc_C642, sc_C643};
        QFrame* swatches[3] = {shp_scc64, shp_scc642, shp_scc643};
        for (int i = 0; i < 3; ++i) {
            boxes[i]->setText(QString::number(colours[i]));
            // Only a C64 colour may index the palette. Any other number still appears in the box,
            // and the swatch is left alone.
            if (IsC64Colour(colours[i]))
                setSwatchColor(swatches[i], model.palette[static_cast<size_t>(colours[i])]);
        }
    }
    page_.ShowSpriteInfo();
    page_.ShowObjectInfo();
    sc_C64->setFocus();
}

void BatchColorsPanel::sc_C64Change(QLineEdit* box, QFrame* swatch)
{
    // The swatch follows each keystroke but ignores numbers that are no C64 colour: typing 17
    // shows colour 1 after the first digit and still colour 1 after the second.
    const int n = strToInt(box->text().toStdString());
    if (IsC64Colour(n))
        setSwatchColor(swatch, page_.model().palette[static_cast<size_t>(n)]);
}

void BatchColorsPanel::Button8Click()
{
    // The boxes are read first: a faulty one keeps the panel open with the focus on it, and no frame changes.
    BatchColors colors;
    colors.c64 = {readC64Box(sc_C64), readC64Box(sc_C642), readC64Box(sc_C643)};
    // checkedId gives -1 when no button is checked, and max turns that into 0, which is All. The
    // mode's index further down is treated the same way and falls back to Keep.
    colors.target = static_cast<BatchTarget>(std::max(0, targets->checkedId()));
    // The range boxes are read for Range only, so a faulty text in them does not stop the other
    // two targets.
    if (colors.target == BatchTarget::Range) {
        colors.from = readIntBox(sc_from);
        colors.to = readIntBox(sc_to);
    }
    hide();
    page_.objectPanel->obName->setFocus();
    colors.pc = {swatchColor(sc_PCCol), swatchColor(sc_PCCol2), swatchColor(sc_PCCol3)};
    colors.mode = static_cast<ModeSwitch>(std::max(0, sc_cbmode->currentIndex()));
    // The document is notified only when frames were written; a refused range, such as 5 to 2,
    // changes none.
    if (SetColorsForFrames(page_.model(), colors))
        page_.document.notify(Change::Frames);
}

void BatchColorsPanel::Button9Click()
{
    // There is nothing to undo, because what is entered in the panel reaches the frames only
    // through Button8Click.
    hide();
    page_.objectPanel->obName->setFocus();
}

}  // namespace zorp
