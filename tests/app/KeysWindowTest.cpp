// The menus' keys: each entry with a key shows it beside its caption, and docs/keys.md lists exactly those keys.
#include "app/uMain.h"
#include "support/WindowTestMain.h"

#include <QAction>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QStyleOptionMenuItem>
#include <QTest>

using namespace zorp;

namespace {

// What a menu draws for an entry: its caption and, after a tab, its key (QMenu's own description of the item,
// reached through a member pointer, as it is protected).
struct MenuLook : QMenu {
    using QMenu::initStyleOption;
};

QString drawnText(const QMenu* menu, const QAction* action)
{
    QStyleOptionMenuItem option;
    const auto describe = &MenuLook::initStyleOption;
    (menu->*describe)(&option, action);
    return option.text;
}

QString keysOf(const QAction* action)
{
    QStringList keys;
    for (const QKeySequence& key : action->shortcuts())
        keys << key.toString(QKeySequence::PortableText);
    return keys.join(" or ");
}

}  // namespace

class KeysWindowTest : public QObject {
    Q_OBJECT

private slots:
    void everyMenuEntryWithAKeyShowsItAndTheKeysPageListsIt()
    {
        QFile page(QStringLiteral(QT_TESTCASE_SOURCEDIR "/../docs/keys.md"));
        QVERIFY(page.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(page.readAll());
        const QString menus = text.section("## Menus", 1).section("\n## ", 0, 0);

        TForm1 form;
        int withKeys = 0;
        for (QMenu* menu : form.menuBar()->findChildren<QMenu*>()) {
            for (QAction* action : menu->actions()) {
                if (action->shortcut().isEmpty())
                    continue;
                ++withKeys;
                const QString caption = QString(action->text()).remove('&');
                qDebug() << caption << keysOf(action);
                const QString shown = action->shortcut().toString(QKeySequence::NativeText);
                QVERIFY(drawnText(menu, action).endsWith('\t' + shown));
                const QString row = "| " + keysOf(action) + " | \"" + QString(menu->title()).remove('&') + "\" > \"" + caption + "\"";
                QVERIFY2(menus.contains(row), qPrintable(row));
            }
        }
        // every key row of the page belongs to an entry
        QCOMPARE(menus.count(QRegularExpression("^\\| Ctrl", QRegularExpression::MultilineOption)), withKeys);
    }
};

ZORP_WINDOW_TEST_MAIN(KeysWindowTest)
#include "KeysWindowTest.moc"
