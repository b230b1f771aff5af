// "Import sprites...": the open dialog, the file read and the import, with a message for a refused file.
#pragma once

namespace zorp {

class TForm1;

// Cancelled: nothing. Refused: an error box naming the file and the reason, nothing changed. Imported: the new
// object is the current one, and the designer and the Browser show it.
void ImportSpritesWithDialog(TForm1& form);

}  // namespace zorp
