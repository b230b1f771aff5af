// The "Objects Browser" page: views of the stored object and of the bank, the magnifier, and the exporters.
#pragma once
#include "document/Document.h"
#include <QWidget>
#include <functional>

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;

namespace zorp {

class PageHost;
class ImageControl;
class ZoomView;
class SummaryPanel;
class FontsPanel;
struct FormatInput;
struct SaveDialogSetup;
struct ViewSize;

class BrowserPage : public QWidget {
public:
    BrowserPage(Document& document, PageHost& host, QWidget* parent = nullptr);

    Document& document;
    PageHost& host;  // what only the window has

    // The view and the lines under it.
    ImageControl* Image3 = nullptr;       // 450 x 450; "Show" of a larger object makes it the object's size
    ZoomView* view = nullptr;             // shows Image3 1x..8x in the room the page gives it
    QComboBox* ob_zoom = nullptr;         // "Zoom:" "1x".."8x" of the view
    QLabel* lb_cursor_pos = nullptr;      // after "Cursor position (in object's square):"
    QComboBox* ed_bkcol = nullptr;        // "Background C64 color #", "0".."15", starts "1"

    // Object panel.
    QFrame* shp_bkcol = nullptr;  // the background colour beside ed_bkcol; a click opens the palette
    QFrame* objectPanel = nullptr;
    QComboBox* ed_ObNumber = nullptr;     // "No. :", 1-based
    QLineEdit* ed_ObName = nullptr;       // "Name:", read-only
    QLabel* ed_ObInclSpr = nullptr;       // "Included sprites:", bold
    QPushButton* Button4 = nullptr;       // "Show"
    QPushButton* Button22 = nullptr;      // "Summary"
    QPushButton* Button20 = nullptr;      // "Optimize" (struck-out caption)
    QPushButton* Button12 = nullptr;      // object "Save sprites"
    QPushButton* Button13 = nullptr;      // "Save pos.+col."
    QCheckBox* ob_cb00 = nullptr;         // "Move to (0,0)", checked
    QPushButton* Button14 = nullptr;      // "Save Object with displayer", bold
    QPushButton* Button30 = nullptr;      // "Save as FONTs"
    QPushButton* ob_btnsource = nullptr;  // "Export as source", with its menu (BrowserPageExports.cpp)
    QMenu* ob_menusource = nullptr;
    QPushButton* ob_btnbasic = nullptr;   // "Save as BASIC": program or listing
    QMenu* ob_menubasic = nullptr;

    // Bank panel.
    QFrame* bankPanel = nullptr;
    QPushButton* Button7 = nullptr;       // "Show bank"
    QCheckBox* ob_cbblack = nullptr;      // "sprites in black"
    QPushButton* Button19 = nullptr;      // "Show map"
    QCheckBox* ob_cbnum = nullptr;        // "with numbers"
    QPushButton* Button3 = nullptr;       // bank "Save sprites"
    QPushButton* Button10 = nullptr;      // "Save map.+col."
    QPushButton* ob_btnpng = nullptr;     // "Save as PNG": the view at 1x/2x/4x or the sprite sheet
    QMenu* ob_menupng = nullptr;

    // Magnifier panel.
    QFrame* zoomPanel = nullptr;
    ImageControl* shpEdZoom = nullptr;    // 74 x 65 under "ZOOM"
    QCheckBox* cb_EdZoom = nullptr;       // "Enable ZOOM", unchecked

    // Hidden panels over the view (BrowserPageTools.cpp).
    SummaryPanel* ob_obdesc = nullptr;    // "Object summary"
    FontsPanel* Panel14 = nullptr;        // "Save Object as Fonts + Screen "

    int browserZoomEnabled = 0;           // 1 = the magnifier is drawn

    // Fills the object selector with "1" to count.
    void FillObjectNumbers(int count);
    void ed_ObNumberChange();
    // The object selector, name and stored sprites of the session's current object (at start-up, on entering the
    // page, after any change of the work); the view is not redrawn.
    void ShowObjects();
    // The page's one refresh: the object list and the object's lines for a changed object, a view of another
    // object follows the current one, and restored work shows its object.
    void Refresh(Changes what, bool restored);
    // Set by the window: takes the designer's name box into the session before this page's name box renames.
    std::function<void()> takeTypedName;
    // Name, stored sprites and number of the current object.
    void ed_ShowObjectInfo();

    // Views.
    void EdClrShowObject();  // background from the session's ed_bkcol, then the stored sprites back to front
    void showObjectOn(const QString& background);  // the same on a background as typed
    void ShowRange();        // the stored sprites only
    void Button4Click() { EdClrShowObject(); }
    void ed_bkcolChange(const QString& typed) { showObjectOn(typed); }  // the view follows the typing
    void Button7Click();     // the bank as 16 x 16 cells
    void Button19Click();    // the object's sprites one by one, as a map
    void Image3MouseMove(int x, int y);
    // Makes the view's picture `size` (blank white) where it has another size, and the view follows it.
    void SizeViewPicture(ViewSize size);
    void cb_EdZoomClick();
    void Ed_Zoom(int x, int y);

    // Writers.
    void Button3Click();     // sprite bank file
    void Button10Click();    // bank map file
    void Button12Click();    // object sprites file
    void Button13Click();    // object positions file
    void Button14Click();    // object displayer program

    // "Preview on C64" of the object program and of the fonts program (BrowserC64Preview.h), right of the
    // object panel beside the two exports.
    QFrame* c64Panel = nullptr;
    QPushButton* bc_c64preview = nullptr;  // "Preview on C64", beside "Save Object with displayer"
    QPushButton* bc_c64fonts = nullptr;    // "Preview FONTs on C64", beside "Save as FONTs"

    // Object summary, optimise and the fonts + screen export (BrowserPageTools.cpp).
    void Button22Click();
    void Button20Click();
    void Button30Click();

    // The exports by format name (BrowserPageExports.cpp): a refusal is shown and nothing is asked; else the
    // save dialog and the safe save.
    void SaveFormat(const QString& format, const SaveDialogSetup& setup);
    void SaveFormat(const QString& format, const SaveDialogSetup& setup, const FormatInput& input);
    void SaveViewPng(int scale);  // the view as it stands
    // A panel drew its own picture into the view (the fonts preview): a later object switch leaves it there.
    void ViewDrawnByPanel() { viewKind_ = ViewKind::None; }

private:
    void BuildToolPanels();
    void BuildExportMenus();
    QString SourceFileName(const QString& kind) const;
    // Which object the view shows, so that selecting another one anywhere shows that one at once.
    enum class ViewKind { None, Object, Map, Bank };
    ViewKind viewKind_ = ViewKind::None;
    int viewObject_ = -1;
    void followCurrentObject();
    FormatInput formatInput() const;
    bool moveToOrigin() const;
    void refreshView();
};

}  // namespace zorp
