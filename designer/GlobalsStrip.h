// The $D025/$D026 strip: the two shared multicolour defaults (PC swatch and C64 number box each), and the owner
// of the colour rows that sit beside it.
#pragma once
#include "model/Records.h"
#include <QFrame>

class QLineEdit;

namespace zorp {

class ColourRows;
class DesignerPage;

class GlobalsStrip : public QFrame {
public:
    explicit GlobalsStrip(DesignerPage& page);

    QFrame* shp_D025 = nullptr;  // PC colour of $D025 (rule 3, pair %01) new frames take; clicking arms the eyedropper
    QFrame* shp_D026 = nullptr;  // the same for $D026 (rule 2, pair %11)
    QLineEdit* D025col = nullptr;  // C64 number of the default, read by frame creation
    QLineEdit* D026col = nullptr;
    QFrame* shpD025c = nullptr;  // the C64 colour of the typed number
    QFrame* shpD026c = nullptr;
    ColourRows* rows = nullptr;  // "Last used colors", "Bitmap colors", "C=64"

    PcColor d025PcColor() const;  // the session's shared colours
    PcColor d026PcColor() const;
    void setD025PcColor(PcColor colour);
    void setD026PcColor(PcColor colour);
    void ShowSharedColours();  // both swatches and both number swatches as the session holds them
    QString d025Text() const;
    QString d026Text() const;

    void shp_D025MouseDown();
    void shp_D026MouseDown();
    void D025colChange();
    void D026colChange();

    // The shared multicolour pair chosen for the Multi frames becomes the default of new frames as well:
    // [0] is rule 2 (pair %11) and goes to $D026, [1] rule 3 (pair %01) to $D025.
    void SetSharedColours(const PcColor pc[2], const int c64[2]);

    void ResetColourRows();   // "Last used colors" and "Bitmap colors" back to grey
    void BitmapColorsScan();  // the bitmap's first colours into "Bitmap colors"
    void ShowC64LastUsed();

private:
    DesignerPage& page_;
    void numberChange(QLineEdit* box, QFrame* swatch);
};

}  // namespace zorp
