/*
 * Shows a four-by-four grid of colour buttons below a swatch and writes the picked number into a
 * text box. An event filter on the swatch catches the left press, looks up the box, creates the
 * popup on first use and hands it a callback for that opening. A button click hides the popup and
 * then runs the callback, which replaces the box's text. Filter and popup are Qt children of the
 * swatch and go with it, but the box is held by plain pointer and must still exist when a number
 * is picked.
 */
#include "widgets/PalettePopup.h"

#include "model/C64Palettes.h"
#include "model/ColourDistance.h"
#include "widgets/Guarded.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QLineEdit>
#include <QMouseEvent>
#include <QToolButton>

namespace zorp {

namespace {

constexpr int SwatchSize = 24;

// The names C64 users give the sixteen colours, for the buttons' tooltips.
constexpr const char* C64ColourNames[16] = {"black", "white", "red", "cyan", "purple", "green", "blue", "yellow",
                                            "orange", "brown", "light red", "dark grey", "grey", "light green",
                                            "light blue", "light grey"};

// Pads each channel to two hex digits, so 10, 0, 255 gives #0a00ff; without the padding the digits
// would run together as another value.
QString colourText(PcColor colour)
{
    return QStringLiteral("#%1%2%3")
        .arg(redOf(colour), 2, 16, QLatin1Char('0'))
        .arg(greenOf(colour), 2, 16, QLatin1Char('0'))
        .arg(blueOf(colour), 2, 16, QLatin1Char('0'));
}

// Opens the popup on a left press on the swatch.
class PaletteOpener : public QObject {
public:
    PaletteOpener(QWidget* swatch, std::function<QLineEdit*()> box) : QObject(swatch), swatch_(swatch), box_(std::move(box))
    {
        swatch->installEventFilter(this);
        swatch->setCursor(Qt::PointingHandCursor);
        swatch->setToolTip(QStringLiteral("Click to choose a C64 color"));
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == swatch_ && event->type() == QEvent::MouseButtonPress &&
            static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
            guarded([this] { openPopup(); });
            // The left press is consumed even when no popup opens, for instance because the box is
            // disabled.
            return true;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    void openPopup()
    {
        // Looked up at each press, because a combo box has a line edit only while it is editable.
        QLineEdit* box = box_();
        if (!box || !box->isEnabled())
            return;
        if (!popup_)
            popup_ = new PalettePopup(swatch_);
        popup_->open(swatch_->mapToGlobal(QPoint(0, swatch_->height())),
                     [box](int number) { typeC64Colour(box, number); });
    }

    QWidget* swatch_;
    std::function<QLineEdit*()> box_;
    PalettePopup* popup_ = nullptr;
};

}  // namespace

PalettePopup::PalettePopup(QWidget* owner) : QFrame(owner, Qt::Popup)
{
    setObjectName("PalettePopup");
    setFrameShape(QFrame::Box);
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(3, 3, 3, 3);
    grid->setSpacing(2);
    const C64PaletteTable& palette = paletteColours(PaletteChoice::Zorp);
    for (int number = 0; number < 16; ++number) {
        const PcColor colour = palette[static_cast<size_t>(number)];
        auto* button = new QToolButton(this);
        button->setObjectName(QStringLiteral("PaletteColor%1").arg(number));
        button->setText(QString::number(number));
        button->setToolTip(QStringLiteral("Chooses C64 colour %1, %2.").arg(number).arg(QLatin1String(C64ColourNames[number])));
        button->setFixedSize(SwatchSize, SwatchSize);
        button->setAutoRaise(false);
        // The number in black on a light colour, in white on a dark one.
        const bool light = labFromRgb(redOf(colour), greenOf(colour), blueOf(colour)).L > 55;
        button->setStyleSheet(QStringLiteral("QToolButton { background: %1; color: %2; border: 1px solid #404040; "
                                             "font-weight: bold; } QToolButton:hover { border: 2px solid #ff0000; }")
                                  .arg(colourText(colour), light ? "#000000" : "#ffffff"));
        connect(button, &QToolButton::clicked, this, [this, number] {
            // Hidden before the callback runs, so the popup is gone when the focus moves to the
            // box.
            hide();
            if (chosen_)
                guarded([this, number] { chosen_(number); });
        });
        // Four buttons to a row: number 6 goes to row 1, column 2.
        grid->addWidget(button, number / 4, number % 4);
        buttons_[number] = button;
    }
}

void PalettePopup::open(const QPoint& screenPosition, std::function<void(int)> chosen)
{
    chosen_ = std::move(chosen);
    adjustSize();
    move(screenPosition);
    show();
    raise();
}

void typeC64Colour(QLineEdit* box, int number)
{
    box->setFocus(Qt::OtherFocusReason);
    // Selecting everything makes insert() replace the old text; otherwise picking 7 with the
    // cursor after 12 would give 127.
    box->selectAll();
    box->insert(QString::number(number));
}

void attachPalettePopup(QWidget* swatch, QLineEdit* box)
{
    // The opener makes itself a child of the swatch, which deletes it, so the pointer need not be
    // kept.
    new PaletteOpener(swatch, [box] { return box; });
}

void attachPalettePopup(QWidget* swatch, QComboBox* box)
{
    new PaletteOpener(swatch, [box] { return box->lineEdit(); });
}

}  // namespace zorp
