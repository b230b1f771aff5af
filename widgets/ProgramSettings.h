// What ZORP keeps between runs, in its data folder beside the recent projects: the window's size and the folder
// each kind of file was last opened from or saved to.
#pragma once
#include <QSettings>
#include <QString>

namespace zorp {

// QStandardPaths' data folder of ZORP (the recent projects, the recovery files, the settings).
QString programDataFolder();

// The settings file in that folder ("settings.ini").
QSettings programSettings();

}  // namespace zorp
