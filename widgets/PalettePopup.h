// The 16 C64 colours to click: a 4 x 4 popup opened from the colour swatch beside a C64 colour box. Choosing a
// colour puts its number into the box as typing it would, so the box's own change handling does the rest.
#pragma once
#include <QFrame>
#include <functional>

class QComboBox;
class QLineEdit;
class QToolButton;

namespace zorp {

class PalettePopup : public QFrame {
public:
    // A popup window (not modal): it closes on a choice or on a click anywhere else.
    explicit PalettePopup(QWidget* owner);

    QToolButton* colourButton(int number) const { return buttons_[number]; }
    // Shows the popup with its top-left corner at a screen position; `chosen` gets the number clicked.
    void open(const QPoint& screenPosition, std::function<void(int)> chosen);

private:
    QToolButton* buttons_[16] = {};
    std::function<void(int)> chosen_;
};

// Types the number into the box: the focus goes to it, the old text is replaced, and the box's edit signals run.
void typeC64Colour(QLineEdit* box, int number);

// Makes a left click on the swatch open the palette (the popup is the swatch's child "PalettePopup").
void attachPalettePopup(QWidget* swatch, QLineEdit* box);
void attachPalettePopup(QWidget* swatch, QComboBox* box);

}  // namespace zorp
