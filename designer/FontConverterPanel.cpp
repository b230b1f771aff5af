#include "designer/FontConverterPanel.h"

#include "designer/DesignerCanvas.h"
#include "designer/DesignerPage.h"
#include "designer/FontPlacement.h"
#include "designer/ObjectPanel.h"
#include "document/Session.h"
#include "widgets/Dialogs.h"
#include "widgets/Guarded.h"
#include "widgets/PictureImage.h"
#include "widgets/Widgets.h"

#include <QButtonGroup>
#include <QRadioButton>

namespace zorp {

namespace {

QGroupBox* makeRadioGroup(QWidget* parent, const QString& name, const QString& title, const QStringList& items,
                          QButtonGroup*& buttons, const QRect& geometry, int columns)
{
    QGroupBox* group = makeGroup(parent, name, title, geometry.x(), geometry.y(), geometry.width(), geometry.height());
    buttons = new QButtonGroup(group);
    const int width = (geometry.width() - 16) / columns;
    for (int i = 0; i < items.size(); ++i) {
        auto* radio = new QRadioButton(items[i], group);
        radio->setObjectName(QStringLiteral("%1_%2").arg(name).arg(i));
        radio->setGeometry(8 + width * (i % columns), 18 + 20 * (i / columns), width, 18);
        buttons->addButton(radio, i);
    }
    buttons->button(0)->setChecked(true);
    return group;
}

}  // namespace

FontConverterPanel::FontConverterPanel(DesignerPage& page, QWidget* parent) : QFrame(parent), page_(page)
{
    setObjectName("Panel20");
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Raised);
    setAutoFillBackground(true);
    setGeometry(88, 100, 281, 233);

    auto* title = makeLabel(this, "Label88", "Font Converter", 8, 6, 265, 16);
    title->setAlignment(Qt::AlignCenter);
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);

    font = QFont("Arial Black");
    font.setPixelSize(27);

    Button37 = makeButton(this, "Button37", "Choose font", 8, 28, 120, 24);
    _od_rg_fontbig = makeRadioGroup(this, "_od_rg_fontbig", "Fonts", {"small", "BIG"}, fontCase, QRect(136, 24, 137, 42), 2);
    _od_chars = makeEdit(this, "_od_chars", "SpRiTeS", 8, 72, 265, 21);
    _od_rg_fontal = makeRadioGroup(this, "_od_rg_fontal", "Font Align",
                                   {"Center fonts", "Move to left upper corner (0,0) "}, fontAlign, QRect(8, 98, 265, 62), 1);
    _od_fntdelspr = makeCheckBox(this, "_od_fntdelspr", "Delete existing sprites", 8, 168, 265, 17, true);
    Button38 = makeButton(this, "Button38", "Cancel", 8, 200, 120, 25);
    Button39 = makeButton(this, "Button39", "Generate", 153, 200, 120, 25);

    connect(Button37, &QPushButton::clicked, this, [this] { guarded([this] { Button37Click(); }); });
    connect(fontCase, &QButtonGroup::idClicked, this, [this] { guarded([this] { _od_rg_fontbigClick(); }); });
    connect(Button38, &QPushButton::clicked, this, [this] { guarded([this] { Button38Click(); }); });
    connect(Button39, &QPushButton::clicked, this, [this] { guarded([this] { Button39Click(); }); });
    hide();
}

void FontConverterPanel::SpriteFontGenerator1Click()
{
    show();
    raise();
}

void FontConverterPanel::Button37Click()
{
    QFont chosen = font;
    if (dialogs().chooseFont(chosen)) {
        font = chosen;
        page_.session().fontConverter.font = font.toString().toStdString();
    }
}

void FontConverterPanel::_od_rg_fontbigClick()
{
    _od_chars->setText(QString::fromStdString(FontAlphabet(page_.session().fontConverter.fontCase == 1)));
}

void FontConverterPanel::Button39Click()
{
    const FontConverterSettings& chosen = page_.session().fontConverter;
    const FrameDefaults defaults = page_.frameDefaults();  // a faulty $D025/$D026 box stops before anything changes
    if (chosen._od_fntdelspr)
        page_.DelAllSprites();

    SpriteModel& model = page_.model();
    const PcColor colour = model.state.lastPickedColor;
    QImage picture = imageFromPicture(page_.picture());  // the glyphs are drawn over the whole picture
    Canvas canvas(picture);
    canvas.fillRect(QRect(0, 0, canvas.width(), canvas.height()), 0xFFFFFF);
    // Whole pixels only, so every glyph pixel is exactly the picked colour.
    QFont glyphFont = font;
    glyphFont.setStyleStrategy(QFont::NoAntialias);
    canvas.font = glyphFont;
    canvas.fontColor = colour;
    canvas.brushColor = 0xFFFFFF;
    canvas.brushClear = false;

    const bool centre = chosen.fontAlign != 1;
    GlyphMargins margins;
    const QList<uint> characters = QString::fromStdString(chosen._od_chars).toUcs4();
    for (int i = 0; i < characters.size(); ++i) {
        const FramePosition cell = FontCell(i);
        const char32_t character = characters[i];
        canvas.textOut(cell.x, cell.y, QString::fromUcs4(&character, 1));
        FindGlyphMargins(canvas.view(), colour, cell.x, cell.y, margins);
        const FramePosition at = GlyphFramePosition(cell.x, cell.y, margins, centre);
        CreateSprite(model, at.x, at.y, defaults);
    }
    model.state.selectedFrame = model.current().frameCount - 1;
    page_.document.edit(Change::Picture | Change::Frames | Change::Selection,
                        [&](Session& work) { work.picture = pictureFromImage(picture); });
    hide();
    page_.objectPanel->obName->setFocus();
}

void FontConverterPanel::Button38Click()
{
    hide();
    page_.objectPanel->obName->setFocus();
}

}  // namespace zorp
