// The palette strip with the "Last used colors" and "Bitmap colors" rows, and the "C=64" swatch of the last used C64 colour.
#pragma once
#include "designer/CanvasModel.h"
#include <QEvent>
#include <QObject>
#include <functional>

class QFrame;
class QWidget;

namespace zorp {

class DesignerPage;
class ImageControl;

// The window's button-face colour as a PC colour (empty swatches and the strip's background).
PcColor buttonFaceColor();

// Sets a swatch's colour only when it shows another one (panels refresh on every pointer move).
void showSwatch(QFrame* swatch, PcColor colour);

// Runs `handler` (guarded) when any mouse button goes down (MouseButtonPress) or up (MouseButtonRelease) on a swatch.
void onSwatchMouse(QWidget* swatch, QEvent::Type type, std::function<void()> handler);

class ColourRows : public QObject {
public:
    explicit ColourRows(DesignerPage& page);

    ColourRow& lastUsedColors;  // the session's rows
    ColourRow& bitmapColors;

    ImageControl* shpPalette = nullptr;  // 98 x 36, cross cursor
    QFrame* shpC64LastUsed = nullptr;    // "C=64"

    void ResetColourRows();  // both rows grey, the strip in button face, both rows drawn
    void ShowLastColorPallette();
    void ShowBmpColorPallette();
    void ShowColourRows();   // both rows as the session holds them
    void ColLastUsedAdd(PcColor colour);
    void _bc_initbmp();  // after every load and paste
    void C64LastUsed(int c64Colour);
    void ShowC64LastUsed();

    void shpPaletteMouseMove(int x, int y);
    void shpPaletteMouseUp(int x, int y);

private:
    DesignerPage& page_;
};

}  // namespace zorp
