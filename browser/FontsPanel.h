// The "Save Object as Fonts + Screen " panel over the Browser view: colour filter, preview, save, done.
#pragma once
#include <QFrame>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace zorp {

class BrowserPage;

class FontsPanel : public QFrame {
public:
    FontsPanel(BrowserPage& page, QWidget* parent);

    QLabel* Label57 = nullptr;          // bold title "Save Object as Fonts + Screen "
    QCheckBox* ob_cballcol = nullptr;   // "Selected color only", checked
    QLineEdit* ob_ecol = nullptr;       // the chosen C64 colour n, "0"
    QFrame* shp_ecol = nullptr;         // its colour; a click opens the palette
    QPushButton* Button27 = nullptr;    // "Preview"
    QPushButton* Button29 = nullptr;    // "SAVE"
    QPushButton* Button28 = nullptr;    // "Done"
    QLabel* Label58 = nullptr;          // "(SYS 7936 on C64 to run, $FF is empty font)"

    // "Save as FONTs": shows the panel with the first stored slot's colour, draws the preview, focuses the colour.
    void Open();
    // The Browser view redrawn white with the sprites to convert.
    void FontShowPreview();
    void Button27Click() { FontShowPreview(); }
    // Converts the view as it stands and writes the program; refuses a colour outside 0..15 and an object
    // that needs more characters than fit, writing nothing.
    void Button29Click();
    // The focus back to the object number list, then the panel hidden.
    void Button28Click();

    // The number in ob_ecol as a C64 colour; throws ConvertError for no integer or a number outside 0..15.
    int chosenColour() const;

private:
    BrowserPage& page_;
};

}  // namespace zorp
