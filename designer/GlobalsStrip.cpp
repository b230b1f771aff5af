#include "designer/GlobalsStrip.h"

#include "app/Widgets.h"
#include "designer/DesignerPage.h"

#include <QLineEdit>

namespace zorp {

GlobalsStrip::GlobalsStrip(DesignerPage& page) : QFrame(&page), page_(page)
{
    setObjectName("Panel_D025D026");
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Raised);
    makeLabel(this, "Label_D025", "$D025", 4, 8);
    shp_D025 = makeSwatch(this, "shp_D025", 44, 6, 20, 20, 0xFFFFFF);
    D025col = makeEdit(this, "D025col", "0", 68, 6, 30, 20);
    makeLabel(this, "Label_D026", "$D026", 130, 8);
    shp_D026 = makeSwatch(this, "shp_D026", 170, 6, 20, 20, 0xFFFFFF);
    D026col = makeEdit(this, "D026col", "0", 194, 6, 30, 20);
}

PcColor GlobalsStrip::d025PcColor() const { return swatchColor(shp_D025); }
PcColor GlobalsStrip::d026PcColor() const { return swatchColor(shp_D026); }
QString GlobalsStrip::d025Text() const { return D025col->text(); }
QString GlobalsStrip::d026Text() const { return D026col->text(); }

void GlobalsStrip::ResetColourRows() {}
void GlobalsStrip::BitmapColorsScan() {}
void GlobalsStrip::ShowC64LastUsed() {}

}  // namespace zorp
