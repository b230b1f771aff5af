// The object as a C64 BASIC V2 program: DATA lines with the sprites, and the lines that poke them to $3E00 and set
// the sprite registers as the object displayer does; as a tokenised program file (loads at $0801) or as text.
#pragma once
#include "model/SpriteModel.h"
#include <cstdint>
#include <string>
#include <vector>

namespace zorp {

constexpr int BasicMaxSprites = 8;          // one hardware sprite each, no multiplexer
constexpr uint16_t BasicStart = 0x0801;     // where a BASIC program loads
constexpr int BasicSpriteData = 0x3E00;     // sprite i at $3E00 + 64i, pointer 248 + i
constexpr int BasicFirstDataLine = 100;

struct BasicListing {
    std::vector<std::string> lines;  // "10 rem ...", lower case as a listing tool writes BASIC text
    std::string error;               // why there is no program; empty when there is one
};

// The program for the current object: clears the screen, reads the sprites' bytes into $3E00.., then per sprite
// its X (24 + x, low byte), Y (50 + y) and colour, and sets $D010, $D01C, $D025/$D026 (colour 3 and colour 2 of
// the first Multi sprite) and $D015 as the object displayer would; a key press switches the sprites off again.
// Refused: an object with no stored sprite, or with more than BasicMaxSprites.
BasicListing BasicProgramLines(const SpriteModel& model, bool moveToOrigin);

// The listing as plain text, one line each, ending in a newline.
std::string BasicText(const BasicListing& listing);

// One line of BASIC text ("20 poke v+21,0") tokenised as the C64 editor stores it, without the link: the line
// number (2 bytes), the tokens and text (keywords to their tokens outside quotes, REM text and DATA items kept,
// letters to PETSCII), and the closing 0. Throws std::invalid_argument for a line without a number in 0..63999.
std::vector<uint8_t> TokeniseBasicLine(const std::string& line);

// The program file: the load address $0801, the lines with their links, and the two 0 bytes that end a program.
std::vector<uint8_t> BasicProgramBytes(const BasicListing& listing);

}  // namespace zorp
