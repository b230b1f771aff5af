// Sprite data, the fonts screen and value tables as assembler source for ACME, KickAssembler and ca65: the same
// bytes as the binary exports, written as hex byte lines under labels, with a header comment that describes them
// and says how to use the file: ACME and KickAssembler files have no origin of their own (include them, or set one
// first), ca65 files need their segment in the linker configuration (with the alignment the data needs).
#pragma once
#include "document/ValueTable.h"
#include "export/FontsScreen.h"
#include "model/SpriteModel.h"
#include <string>

namespace zorp {

enum class Assembler { Acme, KickAss, Ca65 };

// The label stem made from an object name: lower-case letters, digits and single underscores, never empty and
// never starting with a digit ("New Object 1" gives "new_object_1", "3D ship!" gives "o_3d_ship").
std::string SourceLabel(const std::string& name);

// The current object: each sprite in list order (found through its dataIndex) as `<stem>_sprite_<i>`, 21 lines of
// 3 bytes and the colour byte, 64-byte aligned; then `<stem>_count` and one byte per sprite in the tables
// `<stem>_x_lo`, `_x_hi`, `_y_lo`, `_y_hi` (the position as the positions file has it), `_colour` (colour + $80 for
// Multi) and `<stem>_multicolours` ($D025, $D026 as the object displayer sets them: colour 3 and colour 2 of the
// first Multi sprite, 0 and 0 when there is none). ca65 puts it all in segment "SPRITES" and exports every label.
std::string ObjectSource(const SpriteModel& model, Assembler assembler, bool moveToOrigin);

// All 256 slots with their own bytes (as the sprite bank file): `sprite_bank`, then `bank_slot_<hex>` each.
std::string BankSource(const SpriteModel& model, Assembler assembler);

// The character set (`fonts_charset`, 2048-byte aligned, 8 bytes a line) and the screen block (`fonts_screen`,
// 40 bytes a line), the 3072 bytes the fonts program carries. ca65: segment "CHARSET", whose 2048-byte boundary
// the linker configuration gives (align = $800).
std::string FontsSource(const FontsScreen& screen, Assembler assembler);

// The table's n low bytes (`table_<k>_lo`) and n high bytes (`table_<k>_hi`), as the table file holds them after
// its load address; `tableNumber` k is 1-based. ca65: segment "RODATA".
std::string TableSource(const ValueTable& table, int tableNumber, Assembler assembler);

}  // namespace zorp
