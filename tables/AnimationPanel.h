// The sample animation on the left of the "Table generator" page: the preview area in its silver frame with the
// eight squares and the background picture, "Load Bitmap (.bmp)", "Show bitmap", and the "Sample animation" panel.
#pragma once
#include "document/Session.h"
#include "tables/Animation.h"
#include <QFrame>
#include <array>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QSlider;

namespace zorp {

class Document;

class ImageControl;

class AnimationPanel : public QFrame {
public:
    // Builds the panel at (0, 272) of `page`, and the preview frame and the picture controls above it.
    AnimationPanel(QWidget& page, const ValueTables& tables);

    AnimationState state;
    Picture* background = nullptr;  // where a loaded background picture is kept (the session's)
    Document* document = nullptr;  // the work: the session holds the settings of the panel's controls

    QFrame* Panel_Preview = nullptr;  // the silver frame
    QFrame* fg_screen = nullptr;      // the 320 x 200 preview area
    ImageControl* fg_bmp = nullptr;
    std::array<QFrame*, AnimationSquares> squares{};  // fg_sprite1..fg_sprite8
    QPushButton* Button17 = nullptr;
    QCheckBox* fg_cbbmp = nullptr;
    QComboBox* fg_srcX = nullptr;
    QLineEdit* fg_minx = nullptr;
    QLineEdit* fg_maxx = nullptr;
    QComboBox* fg_srcY = nullptr;
    QLineEdit* fg_miny = nullptr;
    QLineEdit* fg_maxy = nullptr;
    QSlider* fg_sprcnt = nullptr;
    QLineEdit* fg_sprofs = nullptr;
    QPushButton* Button18 = nullptr;
    QLineEdit* fg_taboffs = nullptr;
    QCheckBox* fg_cbanim = nullptr;

    // Start-up: both position tables 3 x k; the sources on their first item.
    void SetAnimationStartPositions();
    void SelectFirstSources();

    // The item a source box names: 0..5 a table, RangeSource, or NoSource for a typed text that names none.
    int SourceOf(const QComboBox* box) const;

    void FG_SetAnimOptions();
    void Button18Click() { FG_SetAnimOptions(); }
    // One 12 ms step while "Animate" is checked. A range edit that holds no integer unchecks "Animate" and is
    // reported once.
    void Timer1Timer();
    void Button17Click();
    void fg_cbbmpClick();

private:
    const ValueTables& tables_;
};

}  // namespace zorp
