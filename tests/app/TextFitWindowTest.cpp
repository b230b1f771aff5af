// Every text of the window is readable: each label, push button, check box, radio button and edit of every page and
// panel (the hidden panels shown over the pages too) holds its text in its box with its own font, no sibling above
// covers the text, and a text that runs on into the next one leaves a space. The canvas shows all its rows.
#include "app/uMain.h"
#include "designer/DesignerCanvas.h"
#include "designer/DesignerPage.h"
#include "editor/EditorPage.h"
#include "support/WidgetPath.h"
#include "support/WindowTestMain.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTabWidget>

using namespace zorp;

namespace {

using zorp::testing::where;

// What a button draws: its text without the mnemonic marks.
QString shownText(const QWidget* widget)
{
    if (const auto* label = qobject_cast<const QLabel*>(widget))
        return label->text();
    if (const auto* edit = qobject_cast<const QLineEdit*>(widget))
        return edit->displayText();
    QString text = qobject_cast<const QAbstractButton*>(widget)->text();
    text.replace("&&", "\x01").remove('&').replace('\x01', '&');
    return text;
}

// The width a text's glyphs reach from where it starts: its ink, so a large brace is measured as drawn.
int textWidth(const QFontMetrics& metrics, const QString& text)
{
    int width = 0;
    for (const QString& line : text.split('\n'))
        width = std::max(width, std::max(metrics.boundingRect(line).right() + 1, 0));
    return width;
}

// The room the widget gives its text, in its own coordinates, and where the text lands in that room.
struct TextPlace {
    QRect room;
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
};

TextPlace placeOf(const QWidget* widget)
{
    QStyleOptionButton option;
    option.initFrom(widget);
    option.text = shownText(widget);
    QStyle* style = widget->style();
    if (const auto* label = qobject_cast<const QLabel*>(widget)) {
        const int margin = label->margin() + std::max(label->indent(), 0);
        return {label->contentsRect().adjusted(margin, label->margin(), -margin, -label->margin()), label->alignment()};
    }
    if (const auto* edit = qobject_cast<const QLineEdit*>(widget)) {
        constexpr int EditMargin = 2;  // the line edit keeps this much free on each side of its text
        const QMargins margins = edit->textMargins();
        return {edit->contentsRect().marginsRemoved(margins).adjusted(EditMargin, 0, -EditMargin, 0), edit->alignment()};
    }
    if (qobject_cast<const QCheckBox*>(widget))
        return {style->subElementRect(QStyle::SE_CheckBoxContents, &option, widget)};
    if (qobject_cast<const QRadioButton*>(widget))
        return {style->subElementRect(QStyle::SE_RadioButtonContents, &option, widget)};
    return {style->subElementRect(QStyle::SE_PushButtonContents, &option, widget), Qt::AlignCenter};
}

// The text's own rectangle inside the room, in the parent's coordinates.
QRect textRect(const QWidget* widget)
{
    const TextPlace place = placeOf(widget);
    const QFontMetrics metrics(widget->font());
    const QString text = shownText(widget);
    const QSize size(textWidth(metrics, text), metrics.height() * static_cast<int>(text.count('\n') + 1));
    const QRect inside = QStyle::alignedRect(Qt::LeftToRight, place.alignment, size, place.room);
    return inside.translated(widget->pos());
}

bool holdsText(const QWidget* widget)
{
    if (const auto* label = qobject_cast<const QLabel*>(widget))
        return !label->text().isEmpty() && label->pixmap().isNull();
    if (qobject_cast<const QPushButton*>(widget) || qobject_cast<const QCheckBox*>(widget) ||
        qobject_cast<const QRadioButton*>(widget) || qobject_cast<const QLineEdit*>(widget))
        return !shownText(widget).isEmpty();
    return false;
}

// A sibling that paints over what lies under it (a label paints only its text).
bool opaque(const QWidget* widget)
{
    return !qobject_cast<const QLabel*>(widget) || widget->autoFillBackground();
}

QStringList misfits(const QWidget* root)
{
    QStringList found;
    for (const QWidget* widget : root->findChildren<QWidget*>()) {
        // the edit inside a combo box shows the combo's choice, sized by the combo
        if (!holdsText(widget) || where(widget).isEmpty() || qobject_cast<const QComboBox*>(widget->parentWidget()))
            continue;
        const QFontMetrics metrics(widget->font());
        const QString text = shownText(widget);
        const TextPlace place = placeOf(widget);
        const auto* label = qobject_cast<const QLabel*>(widget);
        const bool wraps = label && label->wordWrap();
        const QSize need = wraps ? metrics.boundingRect(place.room, Qt::TextWordWrap | place.alignment, text).size()
                                 : QSize(textWidth(metrics, text), metrics.height() * (text.count('\n') + 1));
        // A line may lose a pixel of its leading above and below; the glyphs themselves must all show.
        const int glyphHeight = need.height() - metrics.leading() - 2;
        if (need.width() > place.room.width() || glyphHeight > place.room.height())
            found << QString("%1 \"%2\": needs %3 x %4, has %5 x %6")
                         .arg(where(widget), text)
                         .arg(need.width())
                         .arg(glyphHeight)
                         .arg(place.room.width())
                         .arg(place.room.height());

        // Siblings drawn above must not cover the text; a text that the next one follows on its line keeps a gap.
        const QWidget* parent = widget->parentWidget();
        const QRect own = textRect(widget);
        const QObjectList& siblings = parent->children();
        const qsizetype index = siblings.indexOf(const_cast<QWidget*>(widget));
        for (const QObject* object : siblings) {
            const auto* sibling = qobject_cast<const QWidget*>(object);
            if (!sibling || sibling == widget || sibling->isHidden())
                continue;
            const bool above = siblings.indexOf(const_cast<QObject*>(object)) > index;
            if (above && sibling->geometry().intersects(own) && opaque(sibling) && !holdsText(sibling))
                found << QString("%1 \"%2\": covered by %3").arg(where(widget), text, where(sibling));
            if (holdsText(sibling) && !qobject_cast<const QLineEdit*>(sibling) && !qobject_cast<const QLineEdit*>(widget)) {
                const QRect next = textRect(sibling);
                const bool sameLine = next.top() < own.bottom() && own.top() < next.bottom();
                const int gap = next.left() - own.right() - 1;
                if (sameLine && next.left() >= own.left() + own.width() / 2 && gap < std::min(metrics.horizontalAdvance(' '), QFontMetrics(sibling->font()).horizontalAdvance(' ')))
                    found << QString("%1 \"%2\": runs into %3 \"%4\"").arg(where(widget), text, where(sibling), shownText(sibling));
            }
        }
    }
    return found;
}

}  // namespace

class TextFitWindowTest : public QObject {
    Q_OBJECT
private slots:
    void everyTextFitsItsBox()
    {
        TForm1 form;
        form.show();
        auto* pages = form.findChild<QTabWidget*>("PageControl1");
        QStringList found;
        for (int page = 0; page < pages->count(); ++page) {
            pages->setCurrentIndex(page);
            found << misfits(pages->widget(page));
        }
        // texts that change with what is shown, in their longest forms
        const struct {
            const char* name;
            const char* text;
        } changing[] = {
            {"lblEdMode", "Mode: Multicolor"},
            {"oe_lmode", "Multicolor"},
            {"lb_cursor_pos", "Cursor out of objects rectangle"},
            {"lbl_sprite_sum", "62500, [6000 * 5250px]"},
            {"obInclSprites", "250"},
            {"ed_ObInclSpr", "250"},
            {"lblFreeSpr", "256"},
        };
        for (const auto& c : changing) {
            auto* label = form.findChild<QLabel*>(c.name);
            QVERIFY2(label, c.name);
            label->setText(c.text);
            found << misfits(label->parentWidget());
        }
        found.removeDuplicates();
        QVERIFY2(found.isEmpty(), qPrintable("\n" + found.join('\n')));
    }

    void theCanvasShowsEveryRow()
    {
        TForm1 form;
        form.show();
        for (QWidget* image : {static_cast<QWidget*>(form.designer->canvas->Image1),
                               static_cast<QWidget*>(form.designer->canvas->Image2)}) {
            const QRect shown = image->visibleRegion().boundingRect();
            QCOMPARE(shown, QRect(0, 0, 450, 450));
        }
    }
};

ZORP_WINDOW_TEST_MAIN(TextFitWindowTest)
#include "TextFitWindowTest.moc"
