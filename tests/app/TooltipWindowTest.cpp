// Every control says what it does: each button, check box, radio button, box, list, slider and colour swatch of
// every page and panel (the hidden panels shown over the pages too), of the About box, of the "Preview on C64"
// window and of each message box has a tooltip, and every text of the tooltip table belongs to a control one of
// those windows has.
#include "app/uMain.h"
#include "c64run/C64PreviewWindow.h"
#include "support/WidgetPath.h"
#include "support/WindowTestMain.h"
#include "widgets/Dialogs.h"
#include "widgets/PalettePopup.h"
#include "widgets/Tooltips.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMessageBox>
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

// The controls under `root` without a tooltip, named by where they are.
QStringList withoutTooltip(const QWidget* root)
{
    QStringList missing;
    for (const QWidget* widget : root->findChildren<QWidget*>())
        if (isControl(widget) && widget->toolTip().trimmed().isEmpty())
            missing << QString("%1/%2 (%3)").arg(root->objectName(), where(widget), widget->metaObject()->className());
    missing.removeDuplicates();
    missing.sort();
    return missing;
}

// The "Preview on C64" window, on a program that only returns.
std::unique_ptr<C64PreviewWindow> previewWindow()
{
    return std::make_unique<C64PreviewWindow>(C64PreviewRequest{.title = "Object 1 on a C64", .program = {0x00, 0x10, 0x60}});
}

}  // namespace

class TooltipWindowTest : public QObject {
    Q_OBJECT
private slots:
    void everyControlHasATooltip()
    {
        TForm1 form;
        form.show();
        const QStringList missing = withoutTooltip(&form);  // the About box is the window's too
        QVERIFY(form.findChild<QDialog*>("Form2"));
        QVERIFY2(missing.isEmpty(), qPrintable("\n" + missing.join('\n')));
    }

    void everyControlOfTheC64PreviewHasATooltip()
    {
        const std::unique_ptr<C64PreviewWindow> preview = previewWindow();
        preview->show();
        const QStringList missing = withoutTooltip(preview.get());
        QVERIFY2(missing.isEmpty(), qPrintable("\n" + missing.join('\n')));
    }

    void everyColourOfThePalettePopupHasATooltip()
    {
        QWidget swatch;
        PalettePopup popup(&swatch);
        const QStringList missing = withoutTooltip(&popup);
        QVERIFY2(missing.isEmpty(), qPrintable("\n" + missing.join('\n')));
        QCOMPARE(popup.findChild<QWidget*>("PaletteColor14")->toolTip(), QString("Chooses C64 colour 14, light blue."));
    }

    // Each button of each message box says what it does; a question's Yes and No say it in the question's words.
    void everyMessageBoxButtonHasATooltip()
    {
        const struct {
            MessageBoxKind kind;
            const char* name;
            int buttons;
        } boxes[] = {{MessageBoxKind::Question, "question", 2},  {MessageBoxKind::SaveChanges, "save changes", 3},
                     {MessageBoxKind::OkCancel, "OK/Cancel", 2}, {MessageBoxKind::Information, "information", 1},
                     {MessageBoxKind::Error, "error", 1}};
        for (const auto& box : boxes) {
            const std::unique_ptr<QMessageBox> shown = buildMessageBox(box.kind, "Text", "Caption");
            QCOMPARE(shown->buttons().size(), box.buttons);
            for (const QAbstractButton* button : shown->buttons())
                QVERIFY2(!button->toolTip().isEmpty(), qPrintable(QString("%1: %2").arg(box.name, button->text())));
        }
        const std::unique_ptr<QMessageBox> question =
            buildMessageBox(MessageBoxKind::Question, "Restore it?", "ZORP", {"Restores it.", "Deletes it."});
        QCOMPARE(question->button(QMessageBox::Yes)->toolTip(), QString("Restores it."));
        QCOMPARE(question->button(QMessageBox::No)->toolTip(), QString("Deletes it."));
    }

    void everyTextOfTheTableHasItsControl()
    {
        TForm1 form;
        const std::unique_ptr<C64PreviewWindow> preview = previewWindow();
        QStringList unknown;
        for (const TooltipText& entry : TooltipTexts()) {
            const QString name = QString::fromLatin1(entry.name);
            const QList<QWidget*> found = form.findChildren<QWidget*>(name) + preview->findChildren<QWidget*>(name);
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
