// The Browser's exports by format: "Export as source", "Save as BASIC" and "Save as PNG", each a menu of entries
// that make their file with the core's formats and write it through the save dialog and the safe save.
#include "browser/BrowserPage.h"

#include "browser/FontsPanel.h"
#include "document/Document.h"
#include "document/ValueTable.h"
#include "export/Exporter.h"
#include "export/ExportInput.h"
#include "export/Formats.h"
#include "export/PngFile.h"
#include "model/Convert.h"
#include "widgets/Guarded.h"
#include "widgets/ImageControl.h"
#include "widgets/PageHost.h"
#include "widgets/Widgets.h"

#include <QCheckBox>
#include <QComboBox>
#include <QMenu>
#include <QPushButton>

namespace zorp {

namespace {

// One assembler's row. Since it holds only pointers to string literals, a menu handler can keep a
// copy of it for as long as the menu lives.
struct AssemblerFiles {
    const char* format;  // command-line name of the object source
    const char* name;    // in captions
    const char* ext;
};
// Each row adds one entry to each of the four groups of the source menu, so a new row also needs
// its four format names to be known to ExportByName.
const AssemblerFiles Assemblers[] = {{"acme", "ACME", ".a"}, {"kickass", "KickAssembler", ".asm"}, {"ca65", "ca65", ".s"}};

// Hands the new menu back through the reference parameter. The button is the menu's parent and
// therefore deletes it.
QPushButton* menuButton(QWidget* parent, const QString& name, const QString& caption, int x, int y, int w, QMenu*& menu)
{
    QPushButton* button = makeButton(parent, name, caption, x, y, w, 25);
    menu = new QMenu(button);
    menu->setObjectName(name + "Menu");
    // popped up, not run: a click must not wait in the menu's own event loop
    QMenu* shown = menu;
    // Captures the pointer by value through a local copy, because the reference parameter must not
    // be used after this function returns. The menu opens at the button's lower left corner.
    QObject::connect(button, &QPushButton::clicked, button,
                     [button, shown] { shown->popup(button->mapToGlobal(QPoint(0, button->height()))); });
    return button;
}

QAction* entry(QMenu* menu, const QString& name, const QString& caption, QObject* context, std::function<void()> handler)
{
    QAction* action = menu->addAction(caption);
    action->setObjectName(name);
    QObject::connect(action, &QAction::triggered, context, [handler] { guarded(handler); });
    return action;
}

}  // namespace

// Needs objectPanel, bankPanel and Button30 to exist. The source menu comes to 4 kinds times 3
// assemblers, 12 entries, with a separator between the groups.
void BrowserPage::BuildExportMenus()
{
    ob_btnsource = menuButton(objectPanel, "ob_btnsource", "Export as source", 8, 142, 121, ob_menusource);
    ob_btnsource->setToolTip("Sprites, bank, fonts + screen or value table as assembler source");
    const struct {
        const char* suffix;  // of the format name
        const char* what;    // in the caption
        const char* key;     // of the entry's object name
    } kinds[] = {{"", "Object", "object"}, {"-bank", "Bank", "bank"}, {"-fonts", "Fonts + screen", "fonts"}, {"-table", "Value table", "table"}};
    for (const auto& kind : kinds) {
        // The menu is empty only for the first kind, so no separator stands at the top.
        if (!ob_menusource->isEmpty())
            ob_menusource->addSeparator();
        for (const AssemblerFiles& a : Assemblers) {
            // The suffix completes the format name: "ca65" with "-fonts" gives "ca65-fonts", and
            // the empty suffix leaves "ca65" for the object itself.
            const QString format = QString(a.format) + kind.suffix;
            const QString caption = QStringLiteral("%1 as %2 source...").arg(kind.what, a.name);
            entry(ob_menusource, QStringLiteral("ob_src_%1_%2").arg(kind.key, a.format), caption, this,
                  [this, format, caption, a, kind] {
                      // Runs at the click, so the suggested name follows the object or table
                      // selected then. The dialog title is made from the caption: "Object as ACME
                      // source..." becomes "Save Object as ACME source..".
                      SaveFormat(format, {a.ext, SourceFileName(kind.key), QStringLiteral("%1 source|*%2").arg(a.name, a.ext),
                                          QString(caption).replace("...", "..").prepend("Save ")});
                  });
        }
    }

    // Narrows the button from the 249 pixels the constructor gave it. It now ends at x 129, which
    // leaves room for the BASIC button at 136 in the same row.
    Button30->setGeometry(8, 204, 121, 25);
    ob_btnbasic = menuButton(objectPanel, "ob_btnbasic", "Save as BASIC", 136, 204, 121, ob_menubasic);
    ob_btnbasic->setToolTip("A C64 BASIC program that shows the object (up to 8 sprites)");
    entry(ob_menubasic, "ob_basic_prg", "BASIC program (.prg)...", this, [this] {
        SaveFormat("basic", {".prg", SourceFileName("basic"), "PRG (C64 BASIC program)|*.prg", "Save Object as BASIC program.."});
    });
    entry(ob_menubasic, "ob_basic_text", "BASIC listing (.bas)...", this, [this] {
        SaveFormat("basic-text", {".bas", SourceFileName("basic"), "BAS (BASIC listing)|*.bas", "Save Object as BASIC listing.."});
    });

    ob_btnpng = menuButton(bankPanel, "ob_btnpng", "Save as PNG", 8, 72, 121, ob_menupng);
    ob_btnpng->setToolTip("The view as it is shown, or a sheet of the object's sprites");
    for (const int scale : {1, 2, 4})
        entry(ob_menupng, QStringLiteral("ob_png_view%1").arg(scale), QStringLiteral("View at %1x...").arg(scale), this,
              [this, scale] { SaveViewPng(scale); });
    ob_menupng->addSeparator();
    for (const int scale : {1, 2, 4})
        entry(ob_menupng, QStringLiteral("ob_png_sheet%1").arg(scale), QStringLiteral("Sprite sheet at %1x...").arg(scale), this,
              [this, scale] {
                  // Takes fresh input at the click and changes only the scale, hence the overload
                  // that accepts a ready input.
                  FormatInput input = formatInput();
                  input.view.scale = scale;
                  SaveFormat("png-sheet", {".png", SourceFileName("sheet"), "PNG (Portable Network Graphics)|*.png", "Save sprite sheet as PNG.."},
                             input);
              });
}

// Object 0 gives "object_0", and kinds without a case of their own use their key, as in "basic_0"
// or "sheet_0". The bank's name is fixed, since the bank does not depend on the current object.
QString BrowserPage::SourceFileName(const QString& kind) const
{
    const QString object = QString::number(document.work().model.state.currentObject);
    if (kind == "bank")
        return "sbank_01";
    if (kind == "fonts")
        return "fonts_" + object;
    if (kind == "table") {
        // The index is raised by one and padded to two digits: index 4 gives "table_05", index 11
        // gives "table_12".
        return QStringLiteral("table_%1").arg(SelectedTableIndex(document.session()) + 1, 2, 10, QLatin1Char('0'));
    }
    return kind == "object" ? "object_" + object : kind + "_" + object;
}

// Collected anew for each export, so a menu entry built at start-up still works with the present
// choices.
FormatInput BrowserPage::formatInput() const
{
    ExportChoice choice;
    choice.table = SelectedTableIndex(document.session());
    choice.moveToOrigin = document.session().browser.ob_cb00;
    choice.fontsColour = FontsColour(document.session(), Panel14->isVisible());
    return SessionExportInput(document.session(), choice);
}

void BrowserPage::SaveFormat(const QString& format, const SaveDialogSetup& setup) { SaveFormat(format, setup, formatInput()); }

void BrowserPage::SaveFormat(const QString& format, const SaveDialogSetup& setup, const FormatInput& input)
{
    const FormatOutput output = ExportByName(format.toStdString(), input);
    // The output is made before any dialog, so a refused export ends here with its error text and
    // no file name is asked for.
    if (!output.ok()) {
        dialogs().error(QString::fromStdString(output.error));
        return;
    }
    // A format delivers either a picture, which is encoded as PNG here, or finished bytes that are
    // written as they are.
    SaveWithDialog(setup, output.isPicture ? PngBytes(output.picture) : output.bytes);
}

// The file name carries the current object's number whatever the view shows, so a picture of the
// bank is also offered as "view_0" while object 0 is current.
void BrowserPage::SaveViewPng(int scale)
{
    // the view exactly as it is shown, the map's numbers included
    SaveWithDialog({".png", "view_" + QString::number(document.work().model.state.currentObject), "PNG (Portable Network Graphics)|*.png",
                    "Save view as PNG.."},
                   PngBytes(ScaledPicture(Image3->view(), scale)));
}

}  // namespace zorp
