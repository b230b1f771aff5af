// "Import sprites...": the open dialog, the file read and the import, with a message for a refused file.
#pragma once

namespace zorp {

struct Session;

// Cancelled: nothing. Refused: an error box naming the file and the reason, nothing changed. Imported: the new
// object is the current one; true, and the caller shows it.
bool ImportSpritesWithDialog(Session& session);

}  // namespace zorp
