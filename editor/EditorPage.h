// The "Objects Editor" page: the inner pages "ZOOM Editor", "Object view" and "Sprite Editor", and the editor's state.
#pragma once
#include "editor/EditorState.h"
#include <QWidget>

class QTabWidget;

namespace zorp {

class Document;
class PageHost;
class ZoomSheet;
class ObjectViewSheet;
struct SpriteModel;

class EditorPage : public QWidget {
public:
    EditorPage(Document& document, PageHost& host, QWidget* parent = nullptr);

    Document& document;
    PageHost& host;  // what only the window has
    SpriteModel& model();
    EditorState state;

    QTabWidget* PageControl2 = nullptr;
    ZoomSheet* zoomSheet = nullptr;
    ObjectViewSheet* objectViewSheet = nullptr;
    QWidget* spriteEditorSheet = nullptr;

    void SetDefaults();   // start-up defaults of the editor
    void ShowSession();   // the session's settings and background; the pen and the area frame start afresh
    void TabSheet3Show(); // the page is shown: pickers, then everything
    void Timer2Timer();   // 50 ms pulse of the area frame
    void oe_ShowAll();    // object view, zoom view, scroll ranges
};

}  // namespace zorp
