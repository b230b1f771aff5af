#include "export/ImportDialog.h"

#include "document/Document.h"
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

void ImportSpritesWithDialog(Document& document, const std::function<void()>& imported)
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
    settings.multicolour2 = multicolourFrom(document.work().shared.D025col);
    settings.multicolour3 = multicolourFrom(document.work().shared.D026col);
    const ImportResult result = ImportSprites(document.work().model, file.bytes, QFile::encodeName(path).toStdString(), settings);
    if (!result.ok()) {
        dialogs().error(QString::fromStdString(result.error + " Nothing was imported."));
        return;
    }
    document.notify(Change::Objects | Change::Frames | Change::Bank | Change::Selection);
    imported();
}

}  // namespace zorp
