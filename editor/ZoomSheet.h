// The "ZOOM Editor" sheet: the magnified view with its scroll bars, the zoomed-sprites list, the display options,
// the two colour pickers and the draw mode.
#pragma once
#include "editor/PenHint.h"
#include "editor/ZoomModel.h"
#include <functional>
#include <QWidget>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QPlainTextEdit;
class QPushButton;
class QScrollBar;
class QSlider;

namespace zorp {

class EditorPage;
class ImageControl;

class ZoomSheet : public QWidget {
public:
    ZoomSheet(EditorPage& page, QWidget* parent = nullptr);

    ImageControl* oe_zoom = nullptr;
    QScrollBar* TrackBar2 = nullptr;  // scrollX
    QScrollBar* TrackBar3 = nullptr;  // scrollY
    QSlider* TrackBar1 = nullptr;     // "Zoom level"
    QLabel* ed_lbposxy = nullptr;
    QLabel* ed_lboffxy = nullptr;
    QPlainTextEdit* Memo2 = nullptr;  // "Cursor is now over :"
    QPushButton* oe_btnshow = nullptr;
    QListWidget* oe_lbxcurspr = nullptr;
    QLabel* oe_lmode = nullptr;
    QFrame* oe_shpcol1 = nullptr;
    QFrame* oe_shpcol2 = nullptr;
    QFrame* oe_shpcol3 = nullptr;
    QCheckBox* oe_cbmt00 = nullptr;
    QCheckBox* oe_cbxgrid = nullptr;
    QCheckBox* oe_cbshowpic = nullptr;
    QCheckBox* oe_cbxgndgrid = nullptr;
    QCheckBox* oe_cbxgndspr = nullptr;
    QCheckBox* oe_cbFullRep = nullptr;
    QComboBox* oe_bkgcol = nullptr;
    QComboBox* oe_bkgcol2 = nullptr;
    ImageControl* ed_colpalH = nullptr;
    ImageControl* ed_colpalM = nullptr;
    QFrame* shp_edc64col = nullptr;
    QLabel* lblEdMode = nullptr;
    QGroupBox* ed_rgDrawMode = nullptr;
    QButtonGroup* drawModes = nullptr;
    QWidget* oe_marker = nullptr;  // the red z x z marker over the cell during a stroke

    // The controls' values of the moment; a combo that holds no integer throws.
    ZoomSettings settings() const;
    int backgroundColor() const;

    void colpalShow();
    void colpalClick(int X, int Y, int mode);
    void OE_ShowZoom();
    void refillList();
    void ed_CheckOver(int X, int Y);  // labels of the point, from the hit list
    // As the pointer moves over the view: the palettes mark the colours that paint there, and the status says
    // when the pen's colour fits no editable sprite there (the painting itself is ZoomModel's).
    void ShowPenHint(int X, int Y);
    std::function<void(const QString&)> setStatus;  // the window's status line
    void oe_lbxcursprClick(QListWidgetItem* item);
    void oe_lbxcursprClickCheck(QListWidgetItem* item);
    void oe_cbmt00Click();
    void oe_cbxgridClick();
    void oe_cbxgndgridClick();
    void oe_cbshowpicClick();

    void oe_zoomMouseDown(int X, int Y, Qt::MouseButton button);
    void oe_zoomMouseMove(int X, int Y);
    void oe_zoomMouseUp(Qt::MouseButton button);
    void hideMarker();

protected:
    void hideEvent(QHideEvent* event) override;  // the page or the sheet is hidden: the marker goes

private:
    void placeMarker(int X, int Y);
    PaintableColours markedColours_;  // what the palettes mark now
    bool hintShown_ = false;          // the status line holds the pen's hint
    EditorPage& page_;
};

}  // namespace zorp
