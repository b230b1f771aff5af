#include "designer/SpriteMatrixPanel.h"

#include "designer/DesignerCanvas.h"
#include "designer/DesignerPage.h"
#include "designer/ObjectPanel.h"
#include "designer/PanelFields.h"
#include "document/Session.h"
#include "model/Convert.h"
#include "widgets/Guarded.h"
#include "widgets/Widgets.h"

#include <QEvent>
#include <QHeaderView>
#include <QTableWidget>

namespace zorp {

SpriteMatrixPanel::SpriteMatrixPanel(DesignerPage& page, QWidget* parent)
    : QFrame(parent), matrixOffsets(page.session().matrixOffsets), page_(page)
{
    setObjectName("Panel8");
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Raised);
    setAutoFillBackground(true);
    setGeometry(48, 28, 361, 393);

    auto* title = makeLabel(this, "Label24", "Create Sprite Matrix", 8, 6, 345, 16);
    title->setAlignment(Qt::AlignCenter);
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);

    makeLabel(this, "Label_Rows", "Rows", 8, 33);
    mt_rows = makeEdit(this, "mt_rows", "4", 64, 30, 40, 20);
    makeLabel(this, "Label_Columns", "Columns", 8, 55);
    mt_cols = makeEdit(this, "mt_cols", "4", 64, 52, 40, 20);
    auto* brace = makeLabel(this, "Label_Brace", "}", 108, 28, 19, 44);
    QFont braceFont = brace->font();
    braceFont.setPixelSize(36);
    brace->setFont(braceFont);
    lbl_sprite_sum = makeLabel(this, "lbl_sprite_sum", QString(), 130, 43, 196, 16);

    makeLabel(this, "Label_StartX", "Start from X =", 8, 83);
    mt_x = makeEdit(this, "mt_x", "0", 128, 80, 40, 20);
    makeLabel(this, "Label_StartY", "Start from Y =", 192, 83);
    mt_y = makeEdit(this, "mt_y", "0", 296, 80, 40, 20);
    makeLabel(this, "Label_HGap", "Horizontal distance", 8, 107);
    mt_HGap = makeEdit(this, "mt_HGap", "0", 128, 104, 40, 20);
    makeLabel(this, "Label_VGap", "Vertical distance", 192, 107);
    mt_VGap = makeEdit(this, "mt_VGap", "0", 296, 104, 40, 20);

    makeLabel(this, "Label_VOffs", "Vertical offsets for individual colums", 8, 132);
    mt_VOffs = new QTableWidget(1, ShownOffsetColumns, this);
    mt_VOffs->setObjectName("mt_VOffs");
    mt_VOffs->horizontalHeader()->hide();
    mt_VOffs->verticalHeader()->hide();
    mt_VOffs->horizontalHeader()->setMinimumSectionSize(10);
    mt_VOffs->horizontalHeader()->setDefaultSectionSize(24);
    mt_VOffs->verticalHeader()->setDefaultSectionSize(20);
    mt_VOffs->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    mt_VOffs->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    mt_VOffs->setGeometry(8, 150, ShownOffsetColumns * 24 + 4, 24);
    for (int c = 0; c < ShownOffsetColumns; ++c)
        setCellText(mt_VOffs, 0, c, "0");

    Button15 = makeButton(this, "Button15", "Calculate Offsets", 216, 136, 137, 22);
    Button2 = makeButton(this, "Button2", "Clear Offsets", 216, 160, 137, 22);
    mt_VHCBox = makeCheckBox(this, "mt_VHCBox", "[ON] Vertical / [OFF] Horizontal order", 8, 188, 345, 17, false);
    mt_CECBox = makeCheckBox(this, "mt_CECBox", "Don't create empty sprites", 8, 208, 345, 17, false);
    makeHelpText(this, "Memo1",
                 {"This function creates matrix of sprites.", "Sprites will be created on currently selected Layer.",
                  "[ Vertical offsets ] are usefull for multiplexer effects.",
                  "[ Calculate Offsets ] checks bitmap for currently ",
                  "selected PC Color and starts covering column from", "Y position of first matching pixel.",
                  "After creating matrix remember to set pixel-picking rules.",
                  "Consider using \"SET Colors for multiple sprites\" option."},
                 8, 230, 345, 126);
    Button6 = makeButton(this, "Button6", "Cancel", 8, 362, 120, 24);
    Button5 = makeButton(this, "Button5", "CREATE", 233, 362, 120, 24);

    connect(mt_rows, &QLineEdit::textChanged, this, [this] { guarded([this] { mt_rowsChange(); }); });
    connect(mt_cols, &QLineEdit::textChanged, this, [this] { guarded([this] { mt_rowsChange(); }); });
    mt_cols->installEventFilter(this);
    connect(Button15, &QPushButton::clicked, this, [this] { guarded([this] { Button15Click(); }); });
    connect(Button2, &QPushButton::clicked, this, [this] { guarded([this] { Button2Click(); }); });
    connect(Button5, &QPushButton::clicked, this, [this] { guarded([this] { Button5Click(); }); });
    connect(Button6, &QPushButton::clicked, this, [this] { guarded([this] { Button6Click(); }); });
    hide();
}

bool SpriteMatrixPanel::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == mt_cols && event->type() == QEvent::FocusOut)
        guarded([this] { mt_colsExit(); });
    return QFrame::eventFilter(watched, event);
}

void SpriteMatrixPanel::showOffsets()
{
    for (int c = 0; c < ShownOffsetColumns; ++c)
        setCellText(mt_VOffs, 0, c, QString::number(matrixOffsets[static_cast<size_t>(c)]));
}

void SpriteMatrixPanel::MenuMatrix()
{
    show();
    raise();
    showOffsets();
    mt_rows->setFocus();
}

void SpriteMatrixPanel::mt_rowsChange()
{
    lbl_sprite_sum->setText(QString::fromStdString(MatrixCountText(mt_rows->text().toStdString(), mt_cols->text().toStdString())));
}

void SpriteMatrixPanel::mt_colsExit()
{
    const int shown = std::clamp(strToInt(mt_cols->text().toStdString()), 1, ShownOffsetColumns);
    for (int c = 0; c < ShownOffsetColumns; ++c)
        mt_VOffs->setColumnHidden(c, c >= shown);
}

int SpriteMatrixPanel::shownOffsetColumns() const
{
    int shown = 0;
    for (int c = 0; c < ShownOffsetColumns; ++c)
        shown += mt_VOffs->isColumnHidden(c) ? 0 : 1;
    return shown;
}

void SpriteMatrixPanel::Button2Click()
{
    matrixOffsets.fill(0);
    showOffsets();
}

void SpriteMatrixPanel::Button15Click()
{
    const int columns = readIntBox(mt_cols);
    const int x0 = readIntBox(mt_x);
    const int y0 = readIntBox(mt_y);
    const int hgap = readIntBox(mt_HGap);
    readIntBox(mt_VGap);  // read like the others, though the offsets do not depend on it
    CalculateOffsets(page_.pictureView(), page_.model().state.lastPickedColor, columns, x0, y0, hgap, matrixOffsets);
    showOffsets();
}

void SpriteMatrixPanel::Button5Click()
{
    // Every box and cell is read before anything changes; a faulty one keeps the panel open, focused on it.
    MatrixSettings settings;
    settings.rows = readIntBox(mt_rows);
    settings.columns = readIntBox(mt_cols);
    settings.x0 = readIntBox(mt_x);
    settings.y0 = readIntBox(mt_y);
    settings.hgap = readIntBox(mt_HGap);
    settings.vgap = readIntBox(mt_VGap);
    MatrixOffsets offsets{};
    for (int c = 0; c < ShownOffsetColumns; ++c)
        offsets[static_cast<size_t>(c)] = readIntCell(mt_VOffs, 0, c);
    settings.verticalOrder = mt_VHCBox->isChecked();
    settings.skipEmpty = mt_CECBox->isChecked();
    const FrameDefaults defaults = page_.frameDefaults();

    hide();
    page_.objectPanel->obName->setFocus();
    matrixOffsets = offsets;
    page_.document.edit(Change::Frames | Change::Selection, [&](Session& work) {
        CreateMatrix(work.model, page_.pictureView(), settings, matrixOffsets, defaults);
    });
}

void SpriteMatrixPanel::Button6Click()
{
    hide();
    page_.objectPanel->obName->setFocus();
}

}  // namespace zorp
