// The tool panel: the eyedropper with its two swatches, "Auto copy to new sprites", room for the multiple
// selection tool, and the zoom preview with its options.
#pragma once
#include "document/Session.h"
#include "model/Records.h"
#include <QFrame>

class QCheckBox;
class QRadioButton;
class QToolButton;

namespace zorp {

class DesignerPage;
class ImageControl;

class ToolPanel : public QFrame {
public:
    explicit ToolPanel(DesignerPage& page);

    QFrame* Bevel1 = nullptr;            // raised = eyedropper off, lowered = on
    QToolButton* btntool1 = nullptr;     // the eyedropper
    QFrame* shpColorPick = nullptr;      // colour under the pointer while picking
    QFrame* shpColor = nullptr;          // colour of the last pick
    QCheckBox* cb_CopyColors = nullptr;  // "Auto copy to new sprites"
    ImageControl* shpZoom = nullptr;     // the zoom preview, 74 x 65
    QCheckBox* cb_ZoomOn = nullptr;      // "Show Zoom/Preview"
    QRadioButton* rb_selcol = nullptr;   // "Selected color"
    QRadioButton* rb_allcol = nullptr;   // "All colors"
    QFrame* shpBackground = nullptr;     // the picture's background: picked, or the most frequent colour
    QToolButton* btnBackgroundAuto = nullptr;  // "Auto": back to the most frequent colour

    bool autoCopyColors() const;

    void btntool1Click();
    // Arm for pcColor1..3 of the selected frame ("PC 1".."PC 3").
    void SpriteColorPick(int target);
    // Arm for the $D025 (4) or $D026 (5) swatch.
    void SharedColorPick(int target);
    // Arm for the picture's background (the unmatched-pixel count and "Pick colors automatically").
    void BackgroundPick();
    void BackgroundAutoClick();
    void ShowBackground();
    // Right click on the canvas or the tool button while picking.
    void LeaveEyedropper();
    // A colour picked on the canvas (also the colour new frames take) or on the palette strip.
    void ApplyPickedColor(PcColor colour, bool fromCanvas);

    void Zoom();  // redraw the preview of the selected frame
    void ShowZoomOptions();  // "Show Zoom/Preview" and the two radio buttons from the session
    void cb_ZoomOnClick();
    void rb_selcolClick();

private:
    DesignerPage& page_;
    Picture countedPicture_;  // the picture mostFrequent_ was counted on
    PcColor mostFrequent_ = White;
    void setEyedropperLook(bool on);
};

}  // namespace zorp
