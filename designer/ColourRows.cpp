#include "designer/ColourRows.h"

#include "designer/DesignerCanvas.h"
#include "designer/DesignerPage.h"
#include "designer/ToolPanel.h"
#include "document/Document.h"
#include "document/Session.h"
#include "widgets/Guarded.h"
#include "widgets/ImageControl.h"
#include "widgets/Widgets.h"

#include <QApplication>
#include <QFrame>
#include <QPalette>
#include <QVariant>

namespace zorp {

PcColor buttonFaceColor() { return pcFromArgb(QApplication::palette().color(QPalette::Button).rgb()); }

void showSwatch(QFrame* swatch, PcColor colour)
{
    if (swatch->property("pcColor").isValid() && swatchColor(swatch) == colour)
        return;
    setSwatchColor(swatch, colour);
}

namespace {
class SwatchMouseFilter : public QObject {
public:
    SwatchMouseFilter(QObject* parent, QEvent::Type type, std::function<void()> handler)
        : QObject(parent), type_(type), handler_(std::move(handler))
    {
    }
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == type_ || (type_ == QEvent::MouseButtonPress && event->type() == QEvent::MouseButtonDblClick))
            guarded(handler_);
        return QObject::eventFilter(watched, event);
    }

private:
    QEvent::Type type_;
    std::function<void()> handler_;
};
}  // namespace

void onSwatchMouse(QWidget* swatch, QEvent::Type type, std::function<void()> handler)
{
    swatch->installEventFilter(new SwatchMouseFilter(swatch, type, std::move(handler)));
}

ColourRows::ColourRows(DesignerPage& page)
    : QObject(&page), lastUsedColors(page.session().colourRows.lastUsedColors),
      bitmapColors(page.session().colourRows.bitmapColors), page_(page)
{
    auto* lastUsed = makeLabel(&page, "Label_LastUsed", "Last used colors", 0, 458);
    lastUsed->move(268 - lastUsed->width(), 456);
    shpPalette = new ImageControl(&page, "shpPalette", QRect(272, 456, PaletteWidth, PaletteHeight));
    shpPalette->setCursor(Qt::CrossCursor);
    makeLabel(&page, "Label_C64LastUsed", "C=64", 376, 457);
    shpC64LastUsed = new QFrame(&page);
    shpC64LastUsed->setObjectName("shpC64LastUsed");
    shpC64LastUsed->setGeometry(408, 456, 14, 14);
    makeLabel(&page, "Label_BitmapColors", "Bitmap colors", 376, 480);

    connect(shpPalette, &ImageControl::mouseMove, this,
            [this](int x, int y, Qt::MouseButtons, Qt::KeyboardModifiers) { guarded([&] { shpPaletteMouseMove(x, y); }); });
    connect(shpPalette, &ImageControl::mouseUp, this,
            [this](int x, int y, Qt::MouseButton, Qt::KeyboardModifiers) { guarded([&] { shpPaletteMouseUp(x, y); }); });
}

void ColourRows::ResetColourRows()
{
    lastUsedColors.fill(MidGrey);
    bitmapColors.fill(MidGrey);
    DrawPalette(shpPalette->canvas().pixels(), lastUsedColors, bitmapColors, buttonFaceColor());
    shpPalette->update();
}

void ColourRows::ShowColourRows()
{
    DrawPalette(shpPalette->canvas().pixels(), lastUsedColors, bitmapColors, buttonFaceColor());
    shpPalette->update();
}

void ColourRows::ShowLastColorPallette()
{
    DrawPaletteRow(shpPalette->canvas().pixels(), lastUsedColors, 0);
    shpPalette->update();
}

void ColourRows::ShowBmpColorPallette()
{
    DrawPaletteRow(shpPalette->canvas().pixels(), bitmapColors, 24);
    shpPalette->update();
}

void ColourRows::ColLastUsedAdd(PcColor colour)
{
    zorp::ColLastUsedAdd(lastUsedColors, colour);
    ShowLastColorPallette();
}

void ColourRows::_bc_initbmp()
{
    const ColourRow scanned = ScanBitmapColors(page_.pictureView());
    if (scanned != bitmapColors)
        page_.document.edit(Change::SharedColours, [&](Session& work) { work.colourRows.bitmapColors = scanned; });
    ShowBmpColorPallette();
}

void ColourRows::C64LastUsed(int c64Colour)
{
    SpriteModel& model = page_.model();
    model.state.lastC64Color = c64Colour;
    ShowC64LastUsed();
}

void ColourRows::ShowC64LastUsed()
{
    const SpriteModel& model = page_.model();
    const PcColor shown = model.palette[static_cast<size_t>(model.state.lastC64Color & 15)];
    if (shpC64LastUsed->property("pcColor").isValid() && shpC64LastUsed->property("pcColor").toUInt() == shown)
        return;
    shpC64LastUsed->setProperty("pcColor", QVariant::fromValue(shown));
    shpC64LastUsed->setStyleSheet(QStringLiteral("QFrame#shpC64LastUsed { background-color: #%1; border: 1px dotted black; }")
                                      .arg(argbFromPc(shown) & 0xFFFFFFu, 6, 16, QLatin1Char('0')));
}

void ColourRows::shpPaletteMouseMove(int x, int y)
{
    if (page_.interaction.canvasMode != CanvasMode::PickColor)
        return;
    showSwatch(page_.toolPanel->shpColorPick, shpPalette->canvas().pixel(x, y));
}

void ColourRows::shpPaletteMouseUp(int x, int y)
{
    if (page_.interaction.canvasMode != CanvasMode::PickColor)
        return;
    page_.toolPanel->ApplyPickedColor(shpPalette->canvas().pixel(x, y), false);
}

}  // namespace zorp
