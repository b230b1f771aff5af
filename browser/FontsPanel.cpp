#include "browser/FontsPanel.h"

#include "app/Dialogs.h"
#include "app/ImageControl.h"
#include "app/Widgets.h"
#include "app/ZorpApplication.h"
#include "app/uMain.h"
#include "browser/BrowserPage.h"
#include "export/Exporter.h"
#include "export/FontsScreen.h"
#include "model/Convert.h"

namespace zorp {

namespace {

const QString PanelTitle = QStringLiteral("Save Object as Fonts + Screen ");
const SaveDialogSetup FontsDialog{".prg", "fontscreen", "PRG (ZORP font+screen File)|*.prg", "Save Object as fonts+displayer .."};

QString counted(int count, const char* one, const char* many)
{
    return QStringLiteral("%1 %2").arg(count).arg(QLatin1String(count == 1 ? one : many));
}

// One message for everything the 40 x 25 screen could not take.
QString leftOutMessage(const FontsScreen& result)
{
    QStringList parts;
    if (result.columnsLeftOut > 0)
        parts << counted(result.columnsLeftOut, "column", "columns");
    if (result.rowsLeftOut > 0)
        parts << counted(result.rowsLeftOut, "row", "rows");
    return QStringLiteral("The C64 screen holds %1 columns and %2 rows of characters: %3 of the object did not fit "
                          "and were left out of the saved screen.")
        .arg(ScreenColumns)
        .arg(ScreenRows)
        .arg(parts.join(QStringLiteral(" and ")));
}

}  // namespace

FontsPanel::FontsPanel(BrowserPage& page, QWidget* parent) : QFrame(parent), page_(page)
{
    setObjectName("Panel14");
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Raised);
    setAutoFillBackground(true);
    setGeometry(192, 336, 249, 105);

    Label57 = makeLabel(this, "Label57", PanelTitle, 8, 6);
    QFont bold = Label57->font();
    bold.setBold(true);
    Label57->setFont(bold);
    Label57->adjustSize();
    ob_cballcol = makeCheckBox(this, "ob_cballcol", "Selected color only", 8, 28, 129, 17, true);
    ob_ecol = makeEdit(this, "ob_ecol", "0", 144, 26, 41, 21);
    Button27 = makeButton(this, "Button27", "Preview", 8, 52, 73, 25);
    Button29 = makeButton(this, "Button29", "SAVE", 88, 52, 73, 25);
    Button28 = makeButton(this, "Button28", "Done", 168, 52, 73, 25);
    Label58 = makeLabel(this, "Label58", "(SYS 7936 on C64 to run, $FF is empty font)", 3, 82, 243, 17);

    connect(Button27, &QPushButton::clicked, this, [this] { guarded([this] { Button27Click(); }); });
    connect(Button29, &QPushButton::clicked, this, [this] { guarded([this] { Button29Click(); }); });
    connect(Button28, &QPushButton::clicked, this, [this] { guarded([this] { Button28Click(); }); });
    hide();
}

int FontsPanel::chosenColour() const
{
    const std::string text = ob_ecol->text().toStdString();
    const int colour = strToInt(text);
    if (colour < 0 || colour > 15)
        throw ConvertError("'" + text + "' is not a C64 colour (0..15)");
    return colour;
}

void FontsPanel::Open()
{
    const SpriteModel& model = page_.form.model;
    show();
    raise();
    ob_ecol->setText(QString::number(model.slot(model.current().slotList[0]).c64Color1));
    FontShowPreview();
    ob_ecol->setFocus();
}

void FontsPanel::FontShowPreview()
{
    const int colour = chosenColour();
    DrawFontsPreview(page_.Image3->canvas().pixels(), page_.form.model, ob_cballcol->isChecked(), colour);
    page_.Image3->update();
}

void FontsPanel::Button29Click()
{
    const int colour = chosenColour();
    const SpriteModel& model = page_.form.model;
    const FontsScreen result = ConvertFontsScreen(page_.Image3->view(), FontsSettingsFor(model, ob_cballcol->isChecked(), colour));
    if (!result.fits()) {
        dialogs().error(QString::fromStdString(FontsRefusal(result)));
        return;
    }
    const std::optional<DisplayerImage> image = ReadDisplayer(page_.form, "fntdisp.prg");
    if (!image)
        return;
    if (!SaveWithDialog(FontsDialog, FontsProgramBytes(*image, result.charsetAndScreen())))
        return;
    if (result.columnsLeftOut > 0 || result.rowsLeftOut > 0)
        dialogs().message(leftOutMessage(result), PanelTitle);
}

void FontsPanel::Button28Click()
{
    page_.ed_ObNumber->setFocus();
    hide();
}

}  // namespace zorp
