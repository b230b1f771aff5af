// The $D025/$D026 strip: the two global multicolour PC swatches and their C64 number boxes. Also drives the colour rows.
#pragma once
#include "model/Records.h"
#include <QFrame>

class QLineEdit;

namespace zorp {

class DesignerPage;

class GlobalsStrip : public QFrame {
public:
    explicit GlobalsStrip(DesignerPage& page);

    QFrame* shp_D025 = nullptr;
    QFrame* shp_D026 = nullptr;
    QLineEdit* D025col = nullptr;
    QLineEdit* D026col = nullptr;

    PcColor d025PcColor() const;
    PcColor d026PcColor() const;
    QString d025Text() const;
    QString d026Text() const;

    void ResetColourRows();    // "Last used colors" and "Bitmap colors" back to grey
    void BitmapColorsScan();   // the bitmap's first colours into "Bitmap colors"
    void ShowC64LastUsed();

private:
    DesignerPage& page_;
};

}  // namespace zorp
