#include "export/Exporter.h"

#include "document/SaveFile.h"
#include "export/DiskImage.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

namespace zorp {

std::optional<DisplayerImage> ReadDisplayer(const std::string& startDirectory, const std::string& fileName)
{
    const std::vector<std::string> folders =
        displayerFolders(startDirectory, QFile::encodeName(QCoreApplication::applicationDirPath()).toStdString());
    const DisplayerLoad load = loadDisplayerImage(folders, fileName);
    switch (load.status) {
    case DisplayerStatus::Ok:
        break;
    case DisplayerStatus::Missing:
        dialogs().okCancel("Can't locate displayer file", "File Error");
        break;
    case DisplayerStatus::TooLong:
        dialogs().error(QStringLiteral("The displayer file \"%1\" is %2 bytes long; a displayer may have at most %3 bytes. "
                                       "Nothing was saved.")
                            .arg(QString::fromStdString(load.path))
                            .arg(load.length)
                            .arg(DisplayerImageSize));
        return std::nullopt;
    }
    return load.image;
}

bool SaveWithDialog(const SaveDialogSetup& setup, const std::vector<uint8_t>& payload)
{
    const QString path = dialogs().saveFile(setup);
    if (path.isEmpty())
        return false;
    try {
        for (const std::string& note : saveFileSafely(QFile::encodeName(path).toStdString(), payload))
            dialogs().message(QString::fromStdString(note), setup.title);
    } catch (const SaveError& error) {
        dialogs().error(QString::fromStdString(error.what()));
        return false;
    }
    confirmSaved(SavedFileText(path, static_cast<qint64>(payload.size())));
    return true;
}

bool SaveProgramWithDialog(SaveDialogSetup setup, const std::vector<uint8_t>& program, const std::string& name)
{
    setup.filter += QStringLiteral("|Save to disk image (.d64)|*.d64");
    const QString path = dialogs().saveFile(setup);
    if (path.isEmpty())
        return false;
    std::vector<uint8_t> payload = program;
    if (path.endsWith(QLatin1String(".d64"), Qt::CaseInsensitive)) {
        DiskImageResult disk = MakeDiskImage(name, {{name, program}});
        if (!disk.ok()) {
            dialogs().error(QString::fromStdString(disk.error));
            return false;
        }
        payload = std::move(disk.image);
    }
    try {
        saveFileSafely(QFile::encodeName(path).toStdString(), payload);
    } catch (const SaveError& error) {
        dialogs().error(QString::fromStdString(error.what()));
        return false;
    }
    confirmSaved(SavedFileText(path, static_cast<qint64>(payload.size())));
    return true;
}

QString SavedFileText(const QString& path, qint64 bytes)
{
    QString size = QString::number(bytes);
    for (qsizetype at = size.size() - 3; at > 0; at -= 3)
        size.insert(at, QLatin1Char(','));
    return QStringLiteral("Saved %1, %2 %3").arg(QFileInfo(path).fileName(), size, bytes == 1 ? "byte" : "bytes");
}

namespace {
const void* confirmationOwner = nullptr;
std::function<void(const QString&)> confirmation;
}  // namespace

void setSaveConfirmation(const void* owner, std::function<void(const QString&)> show)
{
    if (show) {
        confirmationOwner = owner;
        confirmation = std::move(show);
    } else if (owner == confirmationOwner) {
        confirmationOwner = nullptr;
        confirmation = nullptr;
    }
}

void confirmSaved(const QString& text)
{
    if (confirmation)
        confirmation(text);
}

}  // namespace zorp
