#include "export/ImportDialog.h"

#include "document/Session.h"
#include "export/SpriteImport.h"
#include "model/Convert.h"
#include "widgets/Dialogs.h"

#include <QFile>
#include <QFileInfo>

namespace zorp {

namespace {

const OpenDialogSetup ImportDialogSetup{
    ".zsb",
    "Sprite files|*.zsb *.bin *.spr *.raw *.prg|ZSB (ZORP Sprites Bank File)|*.zsb|"
    "Raw sprites|*.bin *.spr *.raw|PRG (sprites with a load address)|*.prg|All files|*",
    "Import sprites", "import"};

// The multicolours new Multi sprites take: the designer's $D025/$D026 boxes when they hold C64 colours.
int multicolourFrom(const std::string& text)
{
    int colour = 0;
    return tryStrToInt(text, colour) && IsC64Colour(colour) ? colour : 0;
}

}  // namespace

bool ImportSpritesWithDialog(Session& session)
{
    const QString path = dialogs().openFile(ImportDialogSetup);
    if (path.isEmpty())
        return false;
    const FileBytes file = ReadImportFile(QFile::encodeName(path).toStdString());
    if (!file.error.empty()) {
        dialogs().error(QString::fromStdString(file.error + " Nothing was imported."));
        return false;
    }
    ImportSettings settings;
    const std::string fileName = QFile::encodeName(path).toStdString();
    const SpriteFileLayout layout = SpriteFileLayoutOf(file.bytes, fileName);
    if (!layout.otherReading.empty()) {
        // Both sizes fit the length: the user chooses, the 64-byte reading first.
        const QString question =
            QStringLiteral("\"%1\" is %2 bytes long: it reads as %3 sprites of 64 bytes, or as %4 (without their colour "
                           "byte). Read it as %4?")
                .arg(QFileInfo(path).fileName())
                .arg(file.bytes.size())
                .arg(layout.count)
                .arg(QString::fromStdString(layout.otherReading));
        const Answers answers{"Reads the file as sprites of 63 bytes, without their colour byte.",
                              "Reads the file as sprites of 64 bytes."};
        settings.recordSize = dialogs().confirm(question, QStringLiteral("Import sprites"), answers) ? SpriteRecordSize::Short63
                                                                                             : SpriteRecordSize::Full64;
    }
    settings.multicolour2 = multicolourFrom(session.shared.D026col);  // pair %11
    settings.multicolour3 = multicolourFrom(session.shared.D025col);  // pair %01
    const ImportResult result = ImportSprites(session.model, file.bytes, fileName, settings);
    if (!result.ok()) {
        dialogs().error(QString::fromStdString(result.error + " Nothing was imported."));
        return false;
    }
    return true;
}

}  // namespace zorp
