#include "designer/GlobalsStrip.h"

#include "designer/ColourRows.h"
#include "designer/DesignerPage.h"
#include "designer/ToolPanel.h"
#include "document/Session.h"
#include "model/Convert.h"
#include "widgets/Guarded.h"
#include "widgets/PalettePopup.h"
#include "widgets/Widgets.h"

#include <QLineEdit>

namespace zorp {

GlobalsStrip::GlobalsStrip(DesignerPage& page) : QFrame(&page), page_(page)
{
    setObjectName("Panel_D025D026");
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Raised);
    const PcColor black = 0x000000;  // C64 colour 0 of the start value "0"
    makeLabel(this, "Label_D025", "$D025", 6, 9);
    shp_D025 = makeSwatch(this, "shp_D025", 44, 8, 17, 17, 0xFFFFFF);
    D025col = makeEdit(this, "D025col", "0", 66, 7, 30, 19);
    shpD025c = makeSwatch(this, "shpD025c", 100, 8, 17, 17, black);
    makeLabel(this, "Label_D026", "$D026", 132, 9);
    shp_D026 = makeSwatch(this, "shp_D026", 170, 8, 17, 17, 0xFFFFFF);
    D026col = makeEdit(this, "D026col", "0", 192, 7, 30, 19);
    shpD026c = makeSwatch(this, "shpD026c", 226, 8, 17, 17, black);
    shp_D025->setCursor(Qt::PointingHandCursor);
    shp_D026->setCursor(Qt::PointingHandCursor);
    attachPalettePopup(shpD025c, D025col);
    attachPalettePopup(shpD026c, D026col);
    rows = new ColourRows(page);

    onSwatchMouse(shp_D025, QEvent::MouseButtonPress, [this] { shp_D025MouseDown(); });
    onSwatchMouse(shp_D026, QEvent::MouseButtonPress, [this] { shp_D026MouseDown(); });
    connect(D025col, &QLineEdit::textChanged, this, [this] { guarded([this] { D025colChange(); }); });
    connect(D026col, &QLineEdit::textChanged, this, [this] { guarded([this] { D026colChange(); }); });
}

PcColor GlobalsStrip::d025PcColor() const { return page_.session().shared.d025PcColor; }
PcColor GlobalsStrip::d026PcColor() const { return page_.session().shared.d026PcColor; }

void GlobalsStrip::setD025PcColor(PcColor colour)
{
    page_.session().shared.d025PcColor = colour;
    setSwatchColor(shp_D025, colour);
}

void GlobalsStrip::setD026PcColor(PcColor colour)
{
    page_.session().shared.d026PcColor = colour;
    setSwatchColor(shp_D026, colour);
}

void GlobalsStrip::ShowSharedColours()
{
    setSwatchColor(shp_D025, d025PcColor());
    setSwatchColor(shp_D026, d026PcColor());
    // a number swatch keeps the colour of the last valid number, as typing leaves it
    for (auto [box, swatch] : {std::pair{D025col, shpD025c}, std::pair{D026col, shpD026c}}) {
        int n = 0;
        if (tryStrToInt(box->text().toStdString(), n) && IsC64Colour(n))
            setSwatchColor(swatch, page_.model().palette[static_cast<size_t>(n)]);
    }
}
QString GlobalsStrip::d025Text() const { return QString::fromStdString(page_.session().shared.D025col); }
QString GlobalsStrip::d026Text() const { return QString::fromStdString(page_.session().shared.D026col); }

void GlobalsStrip::shp_D025MouseDown() { page_.toolPanel->SharedColorPick(4); }
void GlobalsStrip::shp_D026MouseDown() { page_.toolPanel->SharedColorPick(5); }

void GlobalsStrip::numberChange(QLineEdit* box, QFrame* swatch)
{
    if (box->text().isEmpty())
        return;
    const int n = strToInt(box->text().toStdString());
    if (!IsC64Colour(n))
        return;
    setSwatchColor(swatch, page_.model().palette[static_cast<size_t>(n)]);
    rows->C64LastUsed(n);
}

void GlobalsStrip::D025colChange() { numberChange(D025col, shpD025c); }
void GlobalsStrip::D026colChange() { numberChange(D026col, shpD026c); }

void GlobalsStrip::SetSharedColours(const PcColor pc[2], const int c64[2])
{
    setD026PcColor(pc[0]);
    setD025PcColor(pc[1]);
    D026col->setText(QString::number(c64[0]));
    D025col->setText(QString::number(c64[1]));
}

void GlobalsStrip::ResetColourRows() { rows->ResetColourRows(); }
void GlobalsStrip::BitmapColorsScan() { rows->_bc_initbmp(); }
void GlobalsStrip::ShowC64LastUsed() { rows->ShowC64LastUsed(); }

}  // namespace zorp
