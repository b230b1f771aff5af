// Every control of the window says what it does: each button, check box, radio button, box, list, slider and
// colour swatch of every page and panel (the hidden panels shown over the pages too) has a tooltip, and every text
// of the tooltip table belongs to a control the window has.
#include "app/uMain.h"
#include "support/WidgetPath.h"
#include "support/WindowTestMain.h"
#include "widgets/Tooltips.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTabBar>

using namespace zorp;

namespace {

using zorp::testing::where;

// A control the user works with, not a part Qt builds inside one (a combo box's edit, a spin box's edit, a
// scroll area's bars).
bool isControl(const QWidget* widget)
{
    if (widget->objectName().isEmpty() || widget->objectName().startsWith("qt_"))
        return false;
    for (const QWidget* up = widget->parentWidget(); up; up = up->parentWidget())
        if (qobject_cast<const QComboBox*>(up) || qobject_cast<const QAbstractSpinBox*>(up) ||
            qobject_cast<const QAbstractItemView*>(up) || qobject_cast<const QTabBar*>(up))
            return false;
    return qobject_cast<const QAbstractButton*>(widget) || qobject_cast<const QComboBox*>(widget) ||
           qobject_cast<const QLineEdit*>(widget) || qobject_cast<const QAbstractSpinBox*>(widget) ||
           qobject_cast<const QAbstractItemView*>(widget) || qobject_cast<const QAbstractSlider*>(widget) ||
           widget->property(SwatchProperty).toBool();
}

}  // namespace

class TooltipWindowTest : public QObject {
    Q_OBJECT
private slots:
    void everyControlHasATooltip()
    {
        TForm1 form;
        form.show();
        QStringList missing;
        for (const QWidget* widget : form.findChildren<QWidget*>())
            if (isControl(widget) && widget->toolTip().trimmed().isEmpty())
                missing << QString("%1 (%2)").arg(where(widget), widget->metaObject()->className());
        missing.removeDuplicates();
        missing.sort();
        QVERIFY2(missing.isEmpty(), qPrintable("\n" + missing.join('\n')));
    }

    void everyTextOfTheTableHasItsControl()
    {
        TForm1 form;
        QStringList unknown;
        for (const TooltipText& entry : TooltipTexts()) {
            const QList<QWidget*> found = form.findChildren<QWidget*>(QString::fromLatin1(entry.name));
            if (found.isEmpty())
                unknown << entry.name;
            for (const QWidget* widget : found)
                if (isControl(widget) && widget->toolTip().isEmpty())
                    unknown << QString("%1: not applied").arg(entry.name);
        }
        QVERIFY2(unknown.isEmpty(), qPrintable("\n" + unknown.join('\n')));
    }
};

ZORP_WINDOW_TEST_MAIN(TooltipWindowTest)
#include "TooltipWindowTest.moc"
