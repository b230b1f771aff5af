/*
 * Fills an editable grid from the model's C64 colours and writes the edited values back for all
 * frames in one go. C64ColorsTable rebuilds the grid and shows the panel, so it has to run before
 * either button is of use. SET Colors collects the cells into a separate table and hands that to
 * the model, while Cancel leaves the model alone. Both buttons end by hiding the panel and moving
 * the focus to the object panel's obName.
 */
#include "designer/C64ColorsTablePanel.h"

#include "designer/BatchColors.h"
#include "designer/DesignerPage.h"
#include "designer/ObjectPanel.h"
#include "designer/PanelFields.h"
#include "widgets/Guarded.h"
#include "widgets/Widgets.h"

#include <QHeaderView>
#include <QTableWidget>

namespace zorp {

namespace {

// With ItemIsEnabled as its only flag the cell can be neither edited nor selected. The grid takes
// ownership of the item and deletes the one that was in that cell.
void setFixedCell(QTableWidget* grid, int row, int column, const QString& text)
{
    auto* item = new QTableWidgetItem(text);
    item->setFlags(Qt::ItemIsEnabled);
    item->setBackground(grid->palette().button());
    grid->setItem(row, column, item);
}

}  // namespace

C64ColorsTablePanel::C64ColorsTablePanel(DesignerPage& page, QWidget* parent) : QFrame(parent), page_(page)
{
    setObjectName("Panel19");
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Raised);
    setAutoFillBackground(true);
    setGeometry(16, 112, 425, 225);

    auto* title = makeLabel(this, "Label85", "Edit C64 colors for sprites", 8, 6, 409, 16);
    title->setAlignment(Qt::AlignCenter);
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);

    // Four rows: the header row and one for each of the three colours. The built-in headers are
    // hidden because row 0 and column 0 do their work.
    StringGrid1 = new QTableWidget(4, 1, this);
    StringGrid1->setObjectName("StringGrid1");
    StringGrid1->horizontalHeader()->hide();
    StringGrid1->verticalHeader()->hide();
    // The default minimum depends on style and font and may be larger than the small cells wanted
    // here, so it is lowered as well.
    StringGrid1->horizontalHeader()->setMinimumSectionSize(10);
    StringGrid1->horizontalHeader()->setDefaultSectionSize(36);
    StringGrid1->verticalHeader()->setMinimumSectionSize(10);
    StringGrid1->verticalHeader()->setDefaultSectionSize(18);
    StringGrid1->setSelectionMode(QAbstractItemView::ContiguousSelection);
    StringGrid1->setGeometry(8, 26, 409, 96);
    QFont small = StringGrid1->font();
    small.setPixelSize(10);
    StringGrid1->setFont(small);

    makeHelpText(this, "Memo4",
                 {"This function allows to quickly set C64 colors ", "to all created sprites.",
                  "(H) means that sprite is HiRes", "(M) means that sprite is Multicolor"},
                 8, 126, 409, 64);
    Button34 = makeButton(this, "Button34", "Cancel", 8, 194, 120, 24);
    Button35 = makeButton(this, "Button35", "SET Colors", 297, 194, 120, 24);
    connect(Button34, &QPushButton::clicked, this, [this] { guarded([this] { Button34Click(); }); });
    connect(Button35, &QPushButton::clicked, this, [this] { guarded([this] { Button35Click(); }); });
    hide();
}

// Column k + 1 belongs to frame k, so three frames give four columns.
void C64ColorsTablePanel::C64ColorsTable()
{
    const SpriteModel& model = page_.model();
    const int frameCount = model.current().frameCount;
    show();
    raise();
    // Drops whatever an earlier, cancelled edit left in the cells.
    StringGrid1->clearContents();
    StringGrid1->setColumnCount(frameCount + 1);
    StringGrid1->setColumnWidth(0, 48);  // room for "Multi 1"
    setFixedCell(StringGrid1, 0, 0, QString());
    setFixedCell(StringGrid1, 1, 0, "Color");
    setFixedCell(StringGrid1, 2, 0, "Multi 1");
    setFixedCell(StringGrid1, 3, 0, "Multi 2");
    const std::vector<C64ColourColumn> columns = C64TableColumns(model);
    for (int k = 0; k < frameCount; ++k) {
        // Row 0 is taken by the header, so colour rows 0, 1 and 2 land in grid rows 1, 2 and 3.
        setFixedCell(StringGrid1, 0, k + 1, QString::fromStdString(C64TableHeader(model, k)));
        for (int row = 0; row < 3; ++row)
            setCellText(StringGrid1, row + 1, k + 1, QString::number(columns[static_cast<size_t>(k)][static_cast<size_t>(row)]));
    }
    StringGrid1->setFocus();
}

void C64ColorsTablePanel::Button35Click()
{
    // Every cell is read first: a faulty one keeps the panel open with the focus on it, and no frame changes.
    const int frameCount = page_.model().current().frameCount;
    // A negative count would turn into a huge size_t, hence the lower limit of 0.
    std::vector<C64ColourColumn> columns(static_cast<size_t>(std::max(0, frameCount)));
    // Uses the same + 1 offsets as C64ColorsTable and relies on the grid still having a column for
    // each frame.
    for (int k = 0; k < frameCount; ++k)
        for (int row = 0; row < 3; ++row)
            columns[static_cast<size_t>(k)][static_cast<size_t>(row)] = readC64Cell(StringGrid1, row + 1, k + 1);
    SetC64Table(page_.model(), columns);
    hide();
    page_.objectPanel->obName->setFocus();
}

// The typed text stays in the hidden grid until C64ColorsTable clears it.
void C64ColorsTablePanel::Button34Click()
{
    hide();
    page_.objectPanel->obName->setFocus();
}

}  // namespace zorp
