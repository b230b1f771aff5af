#include "designer/EditorOptions.h"

#include "designer/DesignerCanvas.h"
#include "designer/DesignerPage.h"
#include "designer/StoreOptionsPanel.h"
#include "widgets/Guarded.h"
#include "widgets/Widgets.h"

namespace zorp {

EditorOptions::EditorOptions(DesignerPage& page) : QGroupBox("Editor options", &page), page_(page)
{
    setObjectName("GroupBox_EditorOptions");
    preventCollision = makeCheckBox(this, "cb_Collision", "Prevent collision", 8, 18, 170, 17, false);
    lockMove = makeCheckBox(this, "cb_LockMove", "Lock Move", 8, 36, 170, 17, false);
    CheckBox1 = makeCheckBox(this, "CheckBox1", "Show bitmap", 8, 54, 170, 17, true);
    Button11 = makeButton(this, "Button11", "Convert Object", 8, 74, 169, 25);
    connect(Button11, &QPushButton::clicked, this, [this] { guarded([this] { Button11Click(); }); });
    connect(CheckBox1, &QCheckBox::clicked, this, [this] { guarded([this] { CheckBox1Click(); }); });
}

void EditorOptions::Button11Click() { page_.storePanel->ShowPanel(); }

void EditorOptions::CheckBox1Click() { page_.canvas->ShowBitmap(page_.session().designer.CheckBox1); }

}  // namespace zorp
