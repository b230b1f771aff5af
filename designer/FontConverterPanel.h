// The "Font Converter" panel shown over the canvas: paints a line of text onto the bitmap in the picked colour,
// one character per 45-pixel cell, and lays a frame over each painted glyph.
#pragma once
#include <QFont>
#include <QFrame>

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPushButton;

namespace zorp {

class DesignerPage;

class FontConverterPanel : public QFrame {
public:
    FontConverterPanel(DesignerPage& page, QWidget* parent);

    QPushButton* Button37 = nullptr;  // "Choose font"
    QGroupBox* _od_rg_fontbig = nullptr;  // "Fonts": "small", "BIG"
    QButtonGroup* fontCase = nullptr;
    QLineEdit* _od_chars = nullptr;
    QGroupBox* _od_rg_fontal = nullptr;   // "Font Align"
    QButtonGroup* fontAlign = nullptr;
    QCheckBox* _od_fntdelspr = nullptr;   // "Delete existing sprites"
    QPushButton* Button38 = nullptr;      // "Cancel"
    QPushButton* Button39 = nullptr;      // "Generate"

    // The font of FontDialog1: "Arial Black", 27 pixels high at start (or the closest font the system has).
    QFont font;

    void SpriteFontGenerator1Click();
    void Button37Click();
    void _od_rg_fontbigClick();
    void Button39Click();
    void Button38Click();

private:
    DesignerPage& page_;
};

}  // namespace zorp
