#include "tables/TableGeneratorPage.h"
#include "c64run/C64PreviewWindow.h"

#include "document/Document.h"
#include "export/Exporter.h"
#include "export/TableFiles.h"
#include "model/Convert.h"
#include "model/NumberText.h"
#include "plot/Wykres.h"
#include "tables/AnimationPanel.h"
#include "tables/TablePanel.h"
#include "widgets/Dialogs.h"
#include "widgets/Guarded.h"
#include "widgets/ImageControl.h"
#include "widgets/PageHost.h"
#include "widgets/PageRefresh.h"
#include "widgets/PictureImage.h"
#include "widgets/Widgets.h"

#include <QHeaderView>
#include <QTableWidget>

namespace zorp {

namespace {

constexpr int GridColumns = 8;
constexpr int GridRows = 32;

int readInt(const QLineEdit* edit) { return strToInt(edit->text().toStdString()); }

QLineEdit* makeNumberEdit(QWidget* panel, const QString& name, const QString& label, const QString& text, int x, int y)
{
    makeLabel(panel, "Label_" + name, label, x, y + 4);
    return makeEdit(panel, name, text, x + 40, y, 45, 21);
}

}  // namespace

TableGeneratorPage::TableGeneratorPage(Document& doc, PageHost& owner, QWidget* parent)
    : QWidget(parent), document(doc), host(owner), tables(doc.work().tables)
{
    setObjectName("TabSheet4");
    animation = new AnimationPanel(*this, tables);
    animation->background = &doc.work().animationBackground;
    animation->document = &doc;
    tablePanel = new TablePanel(*this);
    buildTableControls(tablePanel);
    new PageRefresh(this, document, [this](Changes what, bool restored) {
        if (restored && what.hasAny(Change::Tables | Change::TableFields | Change::Animation))
            ShowSession();
    });
    fg_c64preview = makeButton(this, "fg_c64preview", "Preview on C64", tablePanel->x() + tablePanel->width() + 6,
                               tablePanel->y() + 384, 120, 25);
    connect(fg_c64preview, &QPushButton::clicked, this, [this] { guarded([this] { fg_c64previewClick(); }); });
}

void TableGeneratorPage::buildTableControls(TablePanel* panel)
{
    makeLabel(panel, "Label_seltab", "Selected table:", 8, 10);
    fg_seltab = makeCombo(panel, "fg_seltab", 96, 6, 97, 21);
    fg_seltab->setEditable(true);
    fg_seltab->setInsertPolicy(QComboBox::NoInsert);
    for (int t = 1; t <= TableCount; ++t)
        fg_seltab->addItem(QStringLiteral("Table %1").arg(t));

    makeLabel(panel, "Label_output", "Output values:", 8, 316);
    fg_omin = makeNumberEdit(panel, "fg_omin", "Min.", "50", 8, 334);
    fg_omax = makeNumberEdit(panel, "fg_omax", "Max.", "224", 100, 334);
    fg_cbinv = makeCheckBox(panel, "fg_cbinv", "Invert", 194, 334, 57, 21, true);
    fg_vstart = makeNumberEdit(panel, "fg_vstart", "Start", "190", 8, 360);
    fg_vend = makeNumberEdit(panel, "fg_vend", "End", "30", 100, 360);
    fg_cbapprox = makeCheckBox(panel, "fg_cbapprox", "Use", 194, 360, 57, 21, true);
    fg_olnt = makeNumberEdit(panel, "fg_olnt", "Length", "256", 8, 386);
    fg_offs = makeNumberEdit(panel, "fg_offs", "Offset", "2", 100, 386);
    btn_Gen = makeButton(panel, "btn_Gen", "Generate table", 252, 332, 101, 25);
    fg_SaveTB = makeButton(panel, "fg_SaveTB", "Save table", 252, 358, 101, 25);
    Button31 = makeButton(panel, "Button31", "Save table with displayer", 194, 384, 159, 25);
    Button31->setToolTip("SYS4096 on C64 to RUN");

    fg_sg1 = new QTableWidget(GridRows, GridColumns, panel);
    fg_sg1->setObjectName("fg_sg1");
    fg_sg1->setGeometry(8, 414, 276, 109);
    fg_sg1->horizontalHeader()->hide();
    fg_sg1->verticalHeader()->hide();
    fg_sg1->horizontalHeader()->setMinimumSectionSize(1);
    fg_sg1->verticalHeader()->setMinimumSectionSize(1);
    fg_sg1->horizontalHeader()->setDefaultSectionSize(32);
    fg_sg1->verticalHeader()->setDefaultSectionSize(18);
    fg_sg1->setEditTriggers(QAbstractItemView::NoEditTriggers);

    connect(fg_seltab, &QComboBox::currentTextChanged, this, [this] { guarded([this] { fg_seltabChange(); }); });
    connect(btn_Gen, &QPushButton::clicked, this, [this] { guarded([this] { btn_GenClick(); }); });
    connect(fg_SaveTB, &QPushButton::clicked, this, [this] { guarded([this] { fg_SaveTBClick(); }); });
    connect(Button31, &QPushButton::clicked, this, [this] { guarded([this] { Button31Click(); }); });
}

void TableGeneratorPage::SetAnimationStartPositions() { animation->SetAnimationStartPositions(); }

void TableGeneratorPage::SetTable1Defaults()
{
    zorp::SetTable1Defaults(tables[0]);
    {
        const QSignalBlocker block(fg_seltab);
        fg_seltab->setCurrentIndex(0);
        fg_seltab->setEditText(fg_seltab->itemText(0));
    }
    animation->SelectFirstSources();
    ReadTable();
}

void TableGeneratorPage::ShowSession()
{
    const Session& work = document.work();
    if (const ValueTable* table = SelectedTable())
        ShowValues(*table);
    TWykres& plot = *tablePanel->Wykres1;
    plot.evaluatorState() = EvaluatorState{};
    plot.canvas().fillRect(QRect(0, 0, plot.width(), plot.height()), 0xFFFFFF);
    plot.update();
    if (work.plot.drawn) {
        try {
            tablePanel->DrawPlot();
        } catch (const std::exception&) {
            // the formula drew when it was stored; a plot that cannot be drawn again stays blank
        }
    }
    animation->fg_bmp->setPicture(imageSharingPicture(work.animationBackground));
    animation->fg_bmp->setVisible(work.animation.fg_cbbmp);
    animation->SetAnimationStartPositions();
    try {
        animation->FG_SetAnimOptions();
    } catch (const std::exception&) {
        // a range box that holds no number: the squares keep the start positions until it is corrected
    }
}

void TableGeneratorPage::Timer1Timer() { animation->Timer1Timer(); }

int TableGeneratorPage::SelectedTableIndex() const
{
    return TableIndexByName(document.session().tableFields.fg_seltab);
}

ValueTable* TableGeneratorPage::SelectedTable()
{
    const int index = SelectedTableIndex();
    return index < 0 ? nullptr : &tables[index];
}

void TableGeneratorPage::ReadTable()
{
    const ValueTable* table = SelectedTable();
    if (!table)
        return;
    tablePanel->fg_cbquot->setEditText(QString::fromStdString(table->formula));
    tablePanel->fg_cbponly->setChecked(table->ponly);
    const char separator = userDecimalSeparator();
    tablePanel->fg_xmin->setText(QString::fromStdString(formatGeneral(table->xmin, separator)));
    tablePanel->fg_xmax->setText(QString::fromStdString(formatGeneral(table->xmax, separator)));
    tablePanel->fg_xmin->setCursorPosition(0);  // the long texts show from their start
    tablePanel->fg_xmax->setCursorPosition(0);
    fg_omin->setText(QString::number(table->omin));
    fg_omax->setText(QString::number(table->omax));
    fg_vstart->setText(QString::number(table->vstart));
    fg_vend->setText(QString::number(table->vend));
    fg_cbapprox->setChecked(table->approx);
    fg_olnt->setText(QString::number(table->length));
    fg_offs->setText(QString::number(table->offs));
    fg_cbinv->setChecked(table->invert);
}

void TableGeneratorPage::StoreDrawnFormula()
{
    ValueTable* table = SelectedTable();
    if (!table)
        return;
    // a limit beyond the float range is refused like a text that is no number: what was stored before stays
    const auto limit = [](const QLineEdit* edit, const char* caption) {
        const double value = TablePanel::readReal(edit);
        if (!LimitFits(value))
            throw TableError(LimitRangeMessage(caption, edit->text().toStdString()));
        return StoredLimit(value);
    };
    table->formula = document.session().plot.fg_cbquot;
    table->ponly = document.session().plot.fg_cbponly;
    table->xmin = limit(tablePanel->fg_xmin, "X min.");
    table->xmax = limit(tablePanel->fg_xmax, "X max.");
}

void TableGeneratorPage::btn_GenClick()
{
    ValueTable* selected = SelectedTable();
    if (!selected)
        return;
    const int omin = readInt(fg_omin);
    const int omax = readInt(fg_omax);
    const int length = readInt(fg_olnt);
    const int offset = readInt(fg_offs);
    if (!LengthAllowed(length))
        throw TableError(LengthRangeMessage(length));
    // The table is generated aside and then put into the work; a generation that fails part way keeps what it had
    // written (the settings read so far and the values before the fault).
    ValueTable generated = *selected;
    const auto index = static_cast<size_t>(selected - tables.data());
    const auto keep = [&] { document.edit(Change::Tables, [&](Session& work) { work.tables[index] = generated; }); };
    try {
        generated.omin = omin;
        generated.omax = omax;
        generated.vstart = readInt(fg_vstart);
        generated.vend = readInt(fg_vend);
        generated.approx = document.session().tableFields.fg_cbapprox;
        generated.length = length;
        generated.offs = offset;
        generated.invert = document.session().tableFields.fg_cbinv;
        // the X range of the last "Draw function" (the plot's own -6..3.14 before any) and its formula's values
        TWykres& plot = *tablePanel->Wykres1;
        const PlotSettings& drawn = document.session().plot;
        GenerateValues(generated, drawn.var_xMin, drawn.var_xMax, [&plot](double x) { return plot.Evaluate(x); });
    } catch (...) {
        keep();
        throw;
    }
    keep();
    ShowValues(*selected);
    animation->FG_SetAnimOptions();
}

void TableGeneratorPage::ShowValues(const ValueTable& table)
{
    for (int r = 0; r < GridRows; ++r)
        for (int c = 0; c < GridColumns; ++c) {
            const QString text = QString::number(table.values[GridColumns * r + c]);
            if (QTableWidgetItem* item = fg_sg1->item(r, c))
                item->setText(text);
            else
                fg_sg1->setItem(r, c, new QTableWidgetItem(text));
        }
}

void TableGeneratorPage::fg_SaveTBClick()
{
    const ValueTable* table = SelectedTable();
    if (!table)
        return;
    SaveWithDialog({".ztb", "table_01", "ZTB (ZORP Table File)|*.ztb", "Save Table as.."}, RawTableBytes(*table));
}

void TableGeneratorPage::Button31Click()
{
    const ValueTable* table = SelectedTable();
    if (!table)
        return;
    const std::optional<DisplayerImage> image = ReadDisplayer(host.displayerFolder(), "tbldisp.prg");
    if (!image)
        return;
    // read before the dialog: a text that is no integer leaves every file as it was
    const int spriteOffset = readInt(animation->fg_sprofs);
    const std::vector<uint8_t> bytes = TableProgramBytes(*image, *table, spriteOffset, document.session().animation.fg_sprcnt);
    SaveProgramWithDialog({".prg", "table", "PRG (ZORP table+displayer File)|*.prg", "Save table + displayer (SYS4096 to RUN).."},
                          bytes, "table");
}

void TableGeneratorPage::fg_c64previewClick()
{
    const ValueTable* table = SelectedTable();
    if (!table)
        return;
    const std::optional<DisplayerImage> image = ReadDisplayer(host.displayerFolder(), "tbldisp.prg");
    if (!image || !HoldsProgram(*image))
        return;
    const int spriteOffset = readInt(animation->fg_sprofs);
    OpenC64Preview(this, {.title = QString("Table %1 on a C64").arg(SelectedTableIndex() + 1),
                          .program = TableProgramBytes(*image, *table, spriteOffset, document.session().animation.fg_sprcnt),
                          .fileName = "table.prg",
                          .palette = document.session().model.palette});
}

}  // namespace zorp
