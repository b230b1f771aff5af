#include "designer/ToolPanel.h"

#include "app/Widgets.h"
#include "designer/DesignerPage.h"

namespace zorp {

ToolPanel::ToolPanel(DesignerPage& page) : QFrame(&page), page_(page)
{
    setObjectName("Panel_Tools");
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Raised);
    cb_CopyColors = makeCheckBox(this, "cb_CopyColors", "Auto copy to new sprites", 8, 48, 160, 17, false);
}

bool ToolPanel::autoCopyColors() const { return cb_CopyColors->isChecked(); }

}  // namespace zorp
