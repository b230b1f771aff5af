#include "editor/EditorPage.h"

#include "app/Widgets.h"
#include "app/uMain.h"

#include <QTabWidget>

namespace zorp {

EditorPage::EditorPage(TForm1& owner, QWidget* parent) : QWidget(parent), form(owner)
{
    setObjectName("TabSheet3");
    PageControl2 = new QTabWidget(this);
    PageControl2->setObjectName("PageControl2");
    PageControl2->setGeometry(0, 0, 729, 534);
    zoomSheet = new QWidget;
    zoomSheet->setObjectName("TabSheet7");
    objectViewSheet = new QWidget;
    objectViewSheet->setObjectName("TabSheet8");
    spriteEditorSheet = new QWidget;
    spriteEditorSheet->setObjectName("TabSheet10");
    makeLabel(spriteEditorSheet, "Label_SpriteEditor", "Under construction", 16, 16);
    PageControl2->addTab(zoomSheet, "ZOOM Editor");
    PageControl2->addTab(objectViewSheet, "Object view");
    PageControl2->addTab(spriteEditorSheet, "Sprite Editor");
}

void EditorPage::SetDefaults() {}
void EditorPage::TabSheet3Show() {}
void EditorPage::Timer2Timer() {}

}  // namespace zorp
