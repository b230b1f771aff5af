#include "export/ImportDialog.h"

#include "app/uMain.h"
#include "browser/BrowserPage.h"
#include "export/SpriteImport.h"
#include "model/Convert.h"
#include "widgets/Dialogs.h"

#include <QFile>

namespace zorp {

namespace {

const OpenDialogSetup ImportDialogSetup{
    ".zsb",
    "Sprite files|*.zsb *.bin *.spr *.raw *.prg|ZSB (ZORP Sprites Bank File)|*.zsb|"
    "Raw sprites|*.bin *.spr *.raw|PRG (sprites with a load address)|*.prg|All files|*",
    "Import sprites"};

// The multicolours new Multi sprites take: the designer's $D025/$D026 boxes when they hold C64 colours.
int multicolourFrom(const std::string& text)
{
    int colour = 0;
    return tryStrToInt(text, colour) && colour >= 0 && colour <= 15 ? colour : 0;
}

}  // namespace

void ImportSpritesWithDialog(TForm1& form)
{
    const QString path = dialogs().openFile(ImportDialogSetup);
    if (path.isEmpty())
        return;
    const FileBytes file = ReadImportFile(QFile::encodeName(path).toStdString());
    if (!file.error.empty()) {
        dialogs().error(QString::fromStdString(file.error + " Nothing was imported."));
        return;
    }
    ImportSettings settings;
    settings.multicolour2 = multicolourFrom(form.session.shared.D025col);
    settings.multicolour3 = multicolourFrom(form.session.shared.D026col);
    const ImportResult result = ImportSprites(form.model, file.bytes, QFile::encodeName(path).toStdString(), settings);
    if (!result.ok()) {
        dialogs().error(QString::fromStdString(result.error + " Nothing was imported."));
        return;
    }
    form.SessionChanged();
    form.browser->EdClrShowObject();  // the new object at once
}

}  // namespace zorp
