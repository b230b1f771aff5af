// The formats' input from the session, built in one place for the Browser's exports and the command line: the
// session's current object and the settings it holds, and what the caller chooses beyond them.
#pragma once
#include "document/Session.h"
#include "export/Formats.h"

namespace zorp {

// What the caller chooses beyond the session.
struct ExportChoice {
    int table = 0;             // 0..TableCount-1; -1: none (a value table source is then refused)
    bool moveToOrigin = true;  // "Move to (0,0)" as the export sees it
    int scale = 1;             // png-view, png-sheet: 1, 2 or 4
    int fontsColour = -1;      // 0..15; -1: the colour of the object's first stored sprite
};

// The table "fg_seltab" names ("Table 1" is 0), or -1 when it names none: the window's table exports then do nothing.
int SelectedTableIndex(const Session& session);

// The fonts colour, by one rule for the window and the command line. The fonts panel opens on the colour of the
// current object's first stored sprite (black for an object with none), and the fonts exports take that colour
// while the panel is closed, as it is in every project just opened and so on the command line. While the panel is
// open they take the colour typed into its box (the text the session keeps); that text throws ConvertError when it
// is no integer or no C64 colour.
int FontsOpeningColour(const Session& session);
int FontsColour(const Session& session, bool panelOpen);

// The input of the session and the choice: the fonts filter, the chosen table, the Browser's object view in the
// session's background colour and the sheet's cells in it (white for a background that is no C64 colour).
// The input points into `session`.
FormatInput SessionExportInput(const Session& session, const ExportChoice& choice);

}  // namespace zorp
