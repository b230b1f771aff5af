// The dialog side of every writer: reading a displayer with its messages, and the save dialog with the safe save.
#pragma once
#include "export/DisplayerImage.h"
#include "widgets/Dialogs.h"
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace zorp {

// Looks for the displayer in `startDirectory` (where ZORP was started), beside the program, then in the installed
// share/zorp (displayerFolders). Missing: "Can't locate displayer file"
// ("File Error", OK/Cancel; either way the export goes on with 0x01 bytes). Too long: a message naming the file and
// its length, and nullopt, so the caller writes nothing.
std::optional<DisplayerImage> ReadDisplayer(const std::string& startDirectory, const std::string& fileName);

// The save-file convention: the shared save dialog with the writer's settings, then the safe save, confirmed with
// SavedFileText through the confirmation set below. Cancelled: nothing touched, false. A failed save is shown in an
// error box naming the file and the reason, false.
bool SaveWithDialog(const SaveDialogSetup& setup, const std::vector<uint8_t>& payload);

// The save of a runnable program: SaveWithDialog with a second file type beside the program's own, "Save to disk
// image (.d64)". A name ending in .d64 gets a 1541 disk image holding the program under `name` (in PETSCII), and a
// program too big for a disk is refused with the disk's message, nothing saved.
bool SaveProgramWithDialog(SaveDialogSetup setup, const std::vector<uint8_t>& program, const std::string& name);

// The line that confirms a finished save: "Saved hero.prg, 1,339 bytes" (the file's name, its size grouped by
// thousands).
QString SavedFileText(const QString& path, qint64 bytes);

// Where finished saves are confirmed (the main window's status bar). `owner` sets it; a later call of the same
// owner with an empty function, as its window closes, takes it away again.
void setSaveConfirmation(const void* owner, std::function<void(const QString&)> show);
// Shows a confirmation line where setSaveConfirmation said; nowhere when nothing is set.
void confirmSaved(const QString& text);

}  // namespace zorp
