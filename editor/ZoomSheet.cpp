#include "editor/ZoomSheet.h"

#include "document/Document.h"
#include "editor/EditorPage.h"
#include "editor/ObjectViewSheet.h"
#include "editor/PaletteGrid.h"
#include "model/Convert.h"
#include "widgets/Guarded.h"
#include "widgets/ImageControl.h"
#include "widgets/PageGrowth.h"
#include "widgets/Widgets.h"

#include <QButtonGroup>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QSlider>

namespace zorp {

namespace {

QComboBox* colourCombo(QWidget* parent, const QString& name, int x, int y, int start)
{
    QComboBox* combo = makeCombo(parent, name, x, y, 48, 21);
    for (int i = 0; i < 16; ++i)
        combo->addItem(QString::number(i));
    combo->setCurrentIndex(start);
    return combo;
}

SpriteEditState stateOfBox(Qt::CheckState box)
{
    switch (box) {
    case Qt::Unchecked: return SpriteEditState::Hidden;
    case Qt::PartiallyChecked: return SpriteEditState::Locked;
    case Qt::Checked: break;
    }
    return SpriteEditState::Editable;
}

Qt::CheckState boxOfState(SpriteEditState state)
{
    switch (state) {
    case SpriteEditState::Hidden: return Qt::Unchecked;
    case SpriteEditState::Locked: return Qt::PartiallyChecked;
    case SpriteEditState::Editable: break;
    }
    return Qt::Checked;
}

}  // namespace

ZoomSheet::ZoomSheet(EditorPage& page, QWidget* parent) : QWidget(parent), page_(page)
{
    setObjectName("TabSheet7");
    oe_zoom = new ImageControl(this, "oe_zoom", QRect(0, 0, ZoomViewWidth, ZoomViewHeight));
    TrackBar2 = new QScrollBar(Qt::Horizontal, this);
    TrackBar2->setObjectName("TrackBar2");
    TrackBar2->setGeometry(0, ZoomViewHeight, ZoomViewWidth, 16);
    TrackBar2->setRange(0, 0);
    TrackBar3 = new QScrollBar(Qt::Vertical, this);
    TrackBar3->setObjectName("TrackBar3");
    TrackBar3->setGeometry(ZoomViewWidth, 0, 16, ZoomViewHeight);
    TrackBar3->setRange(0, 0);
    ed_lbposxy = makeLabel(this, "ed_lbposxy", "X,Y ( 0, 0 )", 0, 454, 140, 16);
    ed_lboffxy = makeLabel(this, "ed_lboffxy", "offX: 0, offY: 0", 150, 454, 140, 16);

    const int right = 468;
    makeLabel(this, "Label_ZoomLevel", "Zoom level", right, 4);
    TrackBar1 = new QSlider(Qt::Horizontal, this);
    TrackBar1->setObjectName("TrackBar1");
    TrackBar1->setGeometry(right, 20, 150, 26);
    TrackBar1->setRange(MinZoom, MaxZoom);
    TrackBar1->setValue(8);
    TrackBar1->setTickInterval(2);
    TrackBar1->setTickPosition(QSlider::TicksBelow);
    TrackBar1->setPageStep(2);
    oe_btnshow = makeButton(this, "oe_btnshow", "Refresh", 628, 18, 90, 25);
    QFont bold = oe_btnshow->font();
    bold.setBold(true);
    oe_btnshow->setFont(bold);

    makeLabel(this, "Label_ZoomedSprites", "Zoomed sprites:", right, 52);
    oe_lbxcurspr = new QListWidget(this);
    oe_lbxcurspr->setObjectName("oe_lbxcurspr");
    oe_lbxcurspr->setGeometry(right, 68, 130, 128);
    QGroupBox* details = makeGroup(this, "Group_SpriteDetails", "Sprite details", 604, 52, 118, 60);
    oe_lmode = makeLabel(details, "oe_lmode", "Mode:", 8, 18, 104, 16);
    oe_shpcol1 = makeSwatch(details, "oe_shpcol1", 8, 38, 13, 13, 0xFFFFFF);
    oe_shpcol2 = makeSwatch(details, "oe_shpcol2", 26, 38, 13, 13, 0xFFFFFF);
    oe_shpcol3 = makeSwatch(details, "oe_shpcol3", 44, 38, 13, 13, 0xFFFFFF);
    makeLabel(this, "Label_CursorOver", "Cursor is now over :", 604, 116);
    Memo2 = new QPlainTextEdit(this);
    Memo2->setObjectName("Memo2");
    Memo2->setGeometry(604, 132, 118, 64);
    Memo2->setReadOnly(true);

    oe_cbmt00 = makeCheckBox(this, "oe_cbmt00", "Move Object to (0,0)", right, 202, 150, 17, true);
    oe_cbxgrid = makeCheckBox(this, "oe_cbxgrid", "Grid - sprites", right, 220, 130, 17, true);
    oe_cbxgndgrid = makeCheckBox(this, "oe_cbxgndgrid", "Grid - background", right, 238, 130, 17, false);
    oe_cbshowpic = makeCheckBox(this, "oe_cbshowpic", "Show background", right, 256, 130, 17, false);
    oe_cbxgndspr = makeCheckBox(this, "oe_cbxgndspr", "Show sprite background", right, 274, 160, 17, false);
    oe_cbFullRep = makeCheckBox(this, "oe_cbFullRep", "Full Repaint", right, 292, 130, 17, true);
    makeLabel(this, "Label_Background", "Background", 636, 222);
    oe_bkgcol = colourCombo(this, "oe_bkgcol", 636, 238, 1);
    makeLabel(this, "Label_C64Bkgnd", "C64 bkgnd", 636, 266);
    oe_bkgcol2 = colourCombo(this, "oe_bkgcol2", 636, 282, 15);

    QFrame* drawPanel = makePanel(this, "Panel_DrawMode", right, 316, 254, 186);
    makeLabel(drawPanel, "Label_HiRes", "Hi-Res", 8, 4);
    makeLabel(drawPanel, "Label_MultiColor", "MultiColor", 90, 4);
    ed_colpalH = new ImageControl(drawPanel, "ed_colpalH", QRect(8, 20, PaletteGridSize, PaletteGridSize));
    ed_colpalM = new ImageControl(drawPanel, "ed_colpalM", QRect(90, 20, PaletteGridSize, PaletteGridSize));
    shp_edc64col = makeSwatch(drawPanel, "shp_edc64col", 176, 20, 32, 32, page.model().palette[0]);
    lblEdMode = makeLabel(drawPanel, "lblEdMode", "Mode:", 176, 58, 76, 32);
    lblEdMode->setWordWrap(true);  // "Mode: Multicolor" takes two lines beside the palettes
    lblEdMode->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    ed_rgDrawMode = makeGroup(drawPanel, "ed_rgDrawMode", "Draw mode", 8, 100, 238, 44);
    drawModes = new QButtonGroup(this);
    const char* modes[3] = {"Set", "Invert", "Clear"};
    for (int i = 0; i < 3; ++i) {
        auto* radio = new QRadioButton(modes[i], ed_rgDrawMode);
        radio->setObjectName(QStringLiteral("ed_rgDrawMode_%1").arg(i));
        radio->setGeometry(8 + 76 * i, 18, 72, 18);
        drawModes->addButton(radio, i);
    }
    drawModes->button(0)->setChecked(true);

    // Created last, so it lies above the view; it never takes the mouse from the view under it.
    oe_marker = new QWidget(this);
    oe_marker->setObjectName("oe_marker");
    oe_marker->setAttribute(Qt::WA_TransparentForMouseEvents);
    oe_marker->setAutoFillBackground(true);
    QPalette red = oe_marker->palette();
    red.setColor(QPalette::Window, Qt::red);
    oe_marker->setPalette(red);
    oe_marker->hide();

    // A larger window gives its room to the zoom view; its scrollbars, the lines under it and the panels right of
    // it follow its edges.
    auto* growth = new PageGrowth(this);
    // the view's picture has the view's size: a grown view shows more cells
    oe_zoom->setPictureFollowsSize(true);
    connect(oe_zoom, &ImageControl::resized, this, [this] { guarded([this] { page_.oe_ShowAll(); }); });
    growth->add(oe_zoom, Grows).add(TrackBar2, MovesDown | GrowsRight).add(TrackBar3, MovesRight | GrowsDown);
    growth->add(ed_lbposxy, MovesDown).add(ed_lboffxy, MovesDown);
    for (QWidget* control : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (control->x() >= right)
            growth->add(control, MovesRight);

    connect(oe_zoom, &ImageControl::mouseDown, this,
            [this](int x, int y, Qt::MouseButton button, Qt::KeyboardModifiers) { guarded([=, this] { oe_zoomMouseDown(x, y, button); }); });
    connect(oe_zoom, &ImageControl::mouseMove, this,
            [this](int x, int y, Qt::MouseButtons, Qt::KeyboardModifiers) { guarded([=, this] { oe_zoomMouseMove(x, y); }); });
    connect(oe_zoom, &ImageControl::mouseUp, this,
            [this](int, int, Qt::MouseButton button, Qt::KeyboardModifiers) { guarded([=, this] { oe_zoomMouseUp(button); }); });
    connect(ed_colpalH, &ImageControl::mouseDown, this,
            [this](int x, int y, Qt::MouseButton, Qt::KeyboardModifiers) { guarded([=, this] { colpalClick(x, y, 0); }); });
    connect(ed_colpalM, &ImageControl::mouseDown, this,
            [this](int x, int y, Qt::MouseButton, Qt::KeyboardModifiers) { guarded([=, this] { colpalClick(x, y, 1); }); });

    auto redrawZoom = [this] { guarded([this] { OE_ShowZoom(); }); };
    // The zoom level is the session's before the zoom view is drawn with it.
    connect(TrackBar1, &QSlider::valueChanged, this, [this](int zoom) {
        guarded([this, zoom] {
            page_.document.edit(Change::Settings, [zoom](Session& work) { work.editor.zoom = zoom; });
            OE_ShowZoom();
        });
    });
    connect(TrackBar2, &QScrollBar::valueChanged, this, redrawZoom);
    connect(TrackBar3, &QScrollBar::valueChanged, this, redrawZoom);
    // The colour lists tell their text after their index, which the session has taken by then.
    connect(oe_bkgcol, &QComboBox::currentTextChanged, this, redrawZoom);
    connect(oe_bkgcol2, &QComboBox::currentTextChanged, this, redrawZoom);
    connect(oe_btnshow, &QPushButton::clicked, this, [this] { guarded([this] { page_.oe_ShowAll(); }); });
    connect(oe_cbmt00, &QCheckBox::toggled, this, [this] { guarded([this] { oe_cbmt00Click(); }); });
    connect(oe_cbxgrid, &QCheckBox::toggled, this, [this] { guarded([this] { oe_cbxgridClick(); }); });
    connect(oe_cbxgndgrid, &QCheckBox::toggled, this, [this] { guarded([this] { oe_cbxgndgridClick(); }); });
    connect(oe_cbxgndspr, &QCheckBox::toggled, this, [this] { guarded([this] { page_.oe_ShowAll(); }); });
    connect(oe_cbshowpic, &QCheckBox::toggled, this, [this] { guarded([this] { oe_cbshowpicClick(); }); });
    connect(oe_lbxcurspr, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { guarded([=, this] { oe_lbxcursprClick(item); }); });
    connect(oe_lbxcurspr, &QListWidget::itemChanged, this,
            [this](QListWidgetItem* item) { guarded([=, this] { oe_lbxcursprClickCheck(item); }); });
}

int ZoomSheet::backgroundColor() const { return page_.document.session().editor.oe_bkgcol; }

ZoomSettings ZoomSheet::settings() const
{
    ZoomSettings settings;
    settings.zoom = page_.document.session().editor.zoom;
    settings.viewWidth = oe_zoom->width();
    settings.viewHeight = oe_zoom->height();
    settings.scrollX = TrackBar2->value();
    settings.scrollY = TrackBar3->value();
    settings.drawMode = static_cast<DrawMode>(std::max(0, page_.document.session().editor.drawMode));
    const EditorSettings& chosen = page_.document.session().editor;
    settings.showBackground = chosen.oe_cbshowpic;
    settings.background = page_.objectViewSheet->oe_picture->view();
    settings.backgroundColor = backgroundColor();
    settings.showSpriteBackground = chosen.oe_cbxgndspr;
    settings.spriteBackgroundColor = chosen.oe_bkgcol2;
    settings.fullRepaint = chosen.oe_cbFullRep;
    return settings;
}

void ZoomSheet::colpalShow()
{
    markedColours_ = PaintableColours{};
    DrawPaletteGrid(ed_colpalH->canvas().pixels(), page_.model().palette);
    DrawPaletteGrid(ed_colpalM->canvas().pixels(), page_.model().palette);
    ed_colpalH->update();
    ed_colpalM->update();
}

void ZoomSheet::colpalClick(int X, int Y, int mode)
{
    const int c = zorp::colpalClick(page_.state, X, Y, mode);
    // "none" has no colour in the grid: the swatch shows the panel's face colour.
    const PcColor shown = c == NoPenColor ? pcFromArgb(palette().color(QPalette::Button).rgb())
                                          : page_.model().palette[static_cast<size_t>(c)];
    setSwatchColor(shp_edc64col, shown);
    lblEdMode->setText(mode == 0 ? "Mode: HiRes" : "Mode: Multicolor");
}

void ZoomSheet::OE_ShowZoom()
{
    const ZoomSettings now = settings();
    ZoomModel zoom(page_.model(), page_.state, now);
    page_.objectViewSheet->placeFrame(now.scrollX, now.scrollY, zoom.cellsAcross(), zoom.cellsDown());
    ed_lboffxy->setText(QStringLiteral("offX: %1, offY: %2").arg(now.scrollX).arg(now.scrollY));
    zoom.ShowZoom(oe_zoom->canvas().pixels());
    refillList();
    oe_zoom->update();
}

void ZoomSheet::refillList()
{
    // Entries are updated in place, so a box toggled by the user survives the redraw it causes.
    const EditorState& state = page_.state;
    const SpriteModel& model = page_.model();
    QSignalBlocker block(oe_lbxcurspr);
    while (oe_lbxcurspr->count() > state.zoomedCount)
        delete oe_lbxcurspr->takeItem(oe_lbxcurspr->count() - 1);
    while (oe_lbxcurspr->count() < state.zoomedCount) {
        auto* item = new QListWidgetItem(oe_lbxcurspr);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable | Qt::ItemIsUserTristate);
    }
    for (int k = 0; k < state.zoomedCount; ++k) {
        const int s = state.zoomedSprites[static_cast<size_t>(state.zoomedCount - 1 - k)];
        QListWidgetItem* item = oe_lbxcurspr->item(k);
        item->setText(QStringLiteral("Sprite #%1%2").arg(s).arg(model.slot(s).mode != 0 ? " [M]" : " [H]"));
        item->setData(Qt::UserRole, s);
        item->setCheckState(boxOfState(model.spriteEditState[static_cast<size_t>(s)]));
    }
}

void ZoomSheet::ed_CheckOver(int X, int Y)
{
    const ZoomSettings now = settings();
    const int ox = X / now.zoom + now.scrollX, oy = Y / now.zoom + now.scrollY;
    ed_lbposxy->setText(QStringLiteral("X,Y ( %1, %2 )").arg(ox).arg(oy));
    QStringList lines;
    const HitList& hits = page_.state.hitList;
    for (int i = 0; i < hits.count; ++i) {
        const HitEntry& hit = hits.hits[static_cast<size_t>(i)];
        lines << QStringLiteral("Sprite #%1 (%2, %3)").arg(hit.slot).arg(hit.px).arg(hit.py);
    }
    Memo2->setPlainText(lines.join('\n'));
}

void ZoomSheet::ShowPenHint(int X, int Y)
{
    const ZoomSettings now = settings();
    ZoomModel zoom(page_.model(), page_.state, now);
    HitList hits;
    if (X >= 0 && Y >= 0)
        zoom.CollectHits(X / now.zoom, Y / now.zoom, hits);
    const PaintableColours colours = ColoursThatPaint(page_.model(), hits);
    if (colours != markedColours_) {
        markedColours_ = colours;
        MarkPaletteGrid(ed_colpalH->canvas().pixels(), page_.model().palette, colours.hires);
        MarkPaletteGrid(ed_colpalM->canvas().pixels(), page_.model().palette, colours.multi);
        ed_colpalH->update();
        ed_colpalM->update();
    }
    const std::string hint = PenMisfitText(colours, page_.state.penColor, page_.state.penMode);
    if (!setStatus)
        return;
    if (!hint.empty())
        setStatus(QString::fromStdString(hint));
    else if (hintShown_)
        setStatus(QString());
    hintShown_ = !hint.empty();
}

void ZoomSheet::oe_lbxcursprClick(QListWidgetItem* item)
{
    if (!item)
        return;
    const BankSlot& slot = page_.model().slot(item->data(Qt::UserRole).toInt());
    const C64PaletteTable& palette = page_.model().palette;
    const bool multi = slot.mode != 0;
    oe_lmode->setText(multi ? "Multicolor" : "HighRes");
    setSwatchColor(oe_shpcol1, palette[static_cast<size_t>(slot.c64Color1 & 15)]);
    setSwatchColor(oe_shpcol2, palette[static_cast<size_t>(slot.c64Color2 & 15)]);
    setSwatchColor(oe_shpcol3, palette[static_cast<size_t>(slot.c64Color3 & 15)]);
    oe_shpcol2->setVisible(multi);
    oe_shpcol3->setVisible(multi);
}

void ZoomSheet::oe_lbxcursprClickCheck(QListWidgetItem* item)
{
    if (!item)
        return;
    const size_t s = static_cast<size_t>(item->data(Qt::UserRole).toInt());
    const auto state = stateOfBox(item->checkState());
    if (page_.model().spriteEditState[s] != state)
        page_.document.edit(Change::Frames, [&](Session& work) { work.model.spriteEditState[s] = state; });
    OE_ShowZoom();
}

void ZoomSheet::oe_cbmt00Click()
{
    const SpriteObject& object = page_.model().current();
    const bool toOrigin = page_.document.session().editor.oe_cbmt00;
    page_.state.viewOffsetX = toOrigin ? 0 : object.left;
    page_.state.viewOffsetY = toOrigin ? 0 : object.top;
    page_.oe_ShowAll();
}

void ZoomSheet::oe_cbxgridClick()
{
    page_.state.gridSprites = page_.document.session().editor.oe_cbxgrid ? 1 : 0;
    page_.oe_ShowAll();
}

void ZoomSheet::oe_cbxgndgridClick()
{
    page_.state.gridBackground = page_.document.session().editor.oe_cbxgndgrid ? 1 : 0;
    page_.oe_ShowAll();
}

void ZoomSheet::oe_cbshowpicClick()
{
    page_.objectViewSheet->showPicture(page_.document.session().editor.oe_cbshowpic);
    OE_ShowZoom();
}

void ZoomSheet::oe_zoomMouseDown(int X, int Y, Qt::MouseButton button)
{
    const ZoomSettings now = settings();
    ZoomModel zoom(page_.model(), page_.state, now);
    const StrokeStart start = zoom.StrokeDown(X, Y, button == Qt::LeftButton, oe_zoom->canvas().pixels());
    if (start.started)
        oe_marker->resize(now.zoom, now.zoom);  // it shows from the first move on
    if (start.draw.checked)
        ed_CheckOver(X, Y);
    ShowPenHint(X, Y);
    oe_zoom->update();
}

void ZoomSheet::oe_zoomMouseMove(int X, int Y)
{
    const ZoomSettings now = settings();
    ZoomModel zoom(page_.model(), page_.state, now);
    const bool stroke = page_.state.drawingStroke == 1;
    if (stroke)
        placeMarker(X, Y);
    const DrawOutcome outcome = zoom.StrokeMove(X, Y, oe_zoom->canvas().pixels());
    if (outcome.checked)
        ed_CheckOver(X, Y);
    ShowPenHint(X, Y);
    if (outcome.painted)
        oe_zoom->update();
}

void ZoomSheet::oe_zoomMouseUp(Qt::MouseButton button)
{
    ZoomModel zoom(page_.model(), page_.state, settings());
    if (zoom.StrokeUp(button == Qt::LeftButton))
        hideMarker();
}

void ZoomSheet::placeMarker(int X, int Y)
{
    const int z = page_.document.session().editor.zoom;
    oe_marker->move(oe_zoom->mapTo(this, QPoint(X / z * z, Y / z * z)));
    oe_marker->show();
}

void ZoomSheet::hideMarker() { oe_marker->hide(); }

void ZoomSheet::hideEvent(QHideEvent* event)
{
    hideMarker();
    QWidget::hideEvent(event);
}

}  // namespace zorp
