/*
 * Builds Qt controls in one call, each a child of the given parent, which then owns and deletes
 * it. A swatch keeps its colour twice: as a property holding the caller's number, which is what
 * gets read back, and as a style sheet that paints it. Focus-loss handlers are attached from
 * outside through an event filter, so the watched widgets need no subclass.
 */
#include "widgets/Widgets.h"

#include "model/BitmapView.h"
#include "widgets/Tooltips.h"
#include "model/Records.h"
#include "widgets/Guarded.h"

#include <QEvent>
#include <QVariant>

namespace zorp {

QLabel* makeLabel(QWidget* parent, const QString& name, const QString& text, int x, int y, int w, int h)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    // One negative size is enough to fit the label to its text: w = 100 with h = -1 drops the 100
    // too.
    if (w < 0 || h < 0) {
        label->adjustSize();
        label->move(x, y);
    } else {
        label->setGeometry(x, y, w, h);
    }
    return label;
}

QPushButton* makeButton(QWidget* parent, const QString& name, const QString& text, int x, int y, int w, int h)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(name);
    button->setGeometry(x, y, w, h);
    return button;
}

QCheckBox* makeCheckBox(QWidget* parent, const QString& name, const QString& text, int x, int y, int w, int h, bool checked)
{
    auto* box = new QCheckBox(text, parent);
    box->setObjectName(name);
    box->setGeometry(x, y, w, h);
    // Nothing is connected to the new box yet, so this initial state reaches no slot of the
    // caller.
    box->setChecked(checked);
    return box;
}

QLineEdit* makeEdit(QWidget* parent, const QString& name, const QString& text, int x, int y, int w, int h)
{
    auto* edit = new QLineEdit(text, parent);
    edit->setObjectName(name);
    edit->setGeometry(x, y, w, h);
    return edit;
}

QComboBox* makeCombo(QWidget* parent, const QString& name, int x, int y, int w, int h)
{
    auto* combo = new QComboBox(parent);
    combo->setObjectName(name);
    combo->setGeometry(x, y, w, h);
    return combo;
}

QGroupBox* makeGroup(QWidget* parent, const QString& name, const QString& title, int x, int y, int w, int h)
{
    auto* group = new QGroupBox(title, parent);
    group->setObjectName(name);
    group->setGeometry(x, y, w, h);
    return group;
}

QFrame* makePanel(QWidget* parent, const QString& name, int x, int y, int w, int h)
{
    auto* panel = new QFrame(parent);
    panel->setObjectName(name);
    panel->setFrameShape(QFrame::Panel);
    panel->setFrameShadow(QFrame::Raised);
    panel->setGeometry(x, y, w, h);
    return panel;
}

QFrame* makeSwatch(QWidget* parent, const QString& name, int x, int y, int w, int h, unsigned pcColor)
{
    auto* swatch = new QFrame(parent);
    swatch->setObjectName(name);
    swatch->setGeometry(x, y, w, h);
    swatch->setAutoFillBackground(true);
    swatch->setProperty(SwatchProperty, true);
    // Needs the object name set above, because the style sheet selects the frame by it.
    setSwatchColor(swatch, pcColor);
    return swatch;
}

void setSwatchColor(QFrame* swatch, unsigned pcColor)
{
    swatch->setProperty("pcColor", QVariant::fromValue(pcColor));
    // The name selector keeps the colour and border off child widgets; after a rename the rule no
    // longer matches until the colour is set again. The mask drops the top byte and the padding
    // keeps six digits: a converted 0xFF0000AA becomes "#0000aa".
    swatch->setStyleSheet(QStringLiteral("QFrame#%1 { background-color: #%2; border: 1px solid black; }")
                              .arg(swatch->objectName())
                              .arg(argbFromPc(pcColor) & 0xFFFFFFu, 6, 16, QLatin1Char('0')));
}

namespace {
class FocusOutFilter : public QObject {
public:
    FocusOutFilter(QObject* parent, std::function<void()> handler) : QObject(parent), handler_(std::move(handler)) {}
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::FocusOut)
            guarded(handler_);
        // The base filter returns false, so the widget still handles its own focus loss after the
        // handler.
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> handler_;
};
}  // namespace

void onFocusOut(QWidget* widget, std::function<void()> handler)
{
    // The widget owns the filter, so both go together. A second call adds another filter and
    // leaves the earlier handler in place.
    widget->installEventFilter(new FocusOutFilter(widget, std::move(handler)));
}

// Gives the number last passed to setSwatchColor, or 0 for a frame that never had one.
unsigned swatchColor(const QFrame* swatch) { return swatch->property("pcColor").toUInt(); }

void showColourSwatch(QFrame* swatch, const QString& text, const std::array<unsigned, 16>& palette)
{
    bool ok = false;
    const int number = text.trimmed().toInt(&ok);
    // A failed toInt gives 0, so without ok an empty text would pass for colour 0. The array index
    // is unchecked, so the range test must come first.
    if (ok && IsC64Colour(number))
        setSwatchColor(swatch, palette[static_cast<size_t>(number)]);
}

}  // namespace zorp
