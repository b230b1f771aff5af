/*
 * Locates the writable application data folder and opens an INI settings file inside it.
 */
#include "widgets/ProgramSettings.h"

#include <QStandardPaths>

namespace zorp {

QString programDataFolder() { return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation); }

QSettings programSettings() { return QSettings(programDataFolder() + "/settings.ini", QSettings::IniFormat); }

}  // namespace zorp
