#include "browser/FontsPanel.h"

#include "browser/BrowserPage.h"
#include "document/Document.h"
#include "export/ExportInput.h"
#include "export/Exporter.h"
#include "export/FontsScreen.h"
#include "model/BrowserViews.h"
#include "model/C64Palette.h"
#include "model/Convert.h"
#include "model/Records.h"
#include "widgets/Dialogs.h"
#include "widgets/Guarded.h"
#include "widgets/ImageControl.h"
#include "widgets/PageHost.h"
#include "widgets/PalettePopup.h"
#include "widgets/Widgets.h"

namespace zorp {

namespace {

const QString PanelTitle = QStringLiteral("Save Object as Fonts + Screen ");
const SaveDialogSetup FontsDialog{".prg", "fontscreen", "PRG (ZORP font+screen File)|*.prg", "Save Object as fonts+displayer .."};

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
    shp_ecol = makeSwatch(this, "shp_ecol", 190, 28, 17, 17, makeC64Palette()[0]);
    attachPalettePopup(shp_ecol, ob_ecol);
    connect(ob_ecol, &QLineEdit::textChanged, this,
            [this](const QString& text) { showColourSwatch(shp_ecol, text, page_.document.session().model.palette); });
    Button27 = makeButton(this, "Button27", "Preview", 8, 52, 73, 25);
    Button29 = makeButton(this, "Button29", "SAVE", 88, 52, 73, 25);
    Button28 = makeButton(this, "Button28", "Done", 168, 52, 73, 25);
    Label58 = makeLabel(this, "Label58", "(SYS 7936 on C64 to run, $FF is empty font)", 3, 82, 243, 17);

    connect(Button27, &QPushButton::clicked, this, [this] { guarded([this] { Button27Click(); }); });
    connect(Button29, &QPushButton::clicked, this, [this] { guarded([this] { Button29Click(); }); });
    connect(Button28, &QPushButton::clicked, this, [this] { guarded([this] { Button28Click(); }); });
    hide();
}

int FontsPanel::chosenColour() const { return FontsColour(page_.document.session(), true); }

void FontsPanel::Open()
{
    show();
    raise();
    ob_ecol->setText(QString::number(FontsOpeningColour(page_.document.session())));
    FontShowPreview();
    ob_ecol->setFocus();
}

void FontsPanel::FontShowPreview()
{
    const int colour = chosenColour();
    page_.SizeViewPicture(ObjectViewSize(page_.document.work().model.current()));
    DrawFontsPreview(page_.Image3->canvas().pixels(), page_.document.work().model, page_.document.session().browser.ob_cballcol, colour);
    page_.ViewDrawnByPanel();
    page_.Image3->update();
}

void FontsPanel::Button29Click()
{
    const int colour = chosenColour();
    const SpriteModel& model = page_.document.work().model;
    const FontsScreen result = ConvertFontsScreen(page_.Image3->view(), FontsSettingsFor(model, page_.document.session().browser.ob_cballcol, colour));
    if (!result.fits()) {
        dialogs().error(QString::fromStdString(FontsTooManyCharactersText(result)));
        return;
    }
    const std::optional<DisplayerImage> image = ReadDisplayer(page_.host.displayerFolder(), "fntdisp.prg");
    if (!image)
        return;
    const std::string object = model.objects.at(static_cast<size_t>(model.state.currentObject)).name;
    if (!SaveProgramWithDialog(FontsDialog, FontsProgramBytes(*image, result.charsetAndScreen()),
                               object.substr(0, std::min<size_t>(object.size(), 10)) + " fonts"))
        return;
    if (const std::string leftOut = FontsLeftOutText(result); !leftOut.empty())
        dialogs().message(QString::fromStdString(leftOut), PanelTitle);
}

void FontsPanel::Button28Click()
{
    page_.ed_ObNumber->setFocus();
    hide();
}

}  // namespace zorp
