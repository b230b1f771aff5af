// "Import sprites...": the open dialog, the file read and the import, with a message for a refused file.
#pragma once
#include <functional>

namespace zorp {

class Document;

// Cancelled: nothing. Refused: an error box naming the file and the reason, nothing changed. Imported: the new
// object is the current one, the pages hear of it, and `imported` runs (the window shows it in the Browser).
void ImportSpritesWithDialog(Document& document, const std::function<void()>& imported);

}  // namespace zorp
