// The fonts + screen export: the Browser view cut into 8 x 8 cells, identical cells sharing one character,
// and the program file made of the fonts displayer, the character set and the screen block.
#pragma once
#include "export/DisplayerImage.h"
#include "model/BitmapView.h"
#include "model/SpriteModel.h"
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace zorp {

constexpr int ScreenColumns = 40;
constexpr int ScreenRows = 25;
constexpr size_t CharsetBytes = 2048;    // 256 characters of 8 bytes
constexpr size_t ScreenBlockBytes = 1024;
constexpr uint8_t EmptyCell = 0xFF;      // screen code of a cell without a character
constexpr int MaxCharacters = 255;       // codes 0..254; $FF is the empty cell
constexpr size_t FontsProgramSize = DisplayerImageSize + CharsetBytes + ScreenBlockBytes;  // 3330

// What the conversion reads: the object's size (for the grid) and which pixels count.
struct FontsSettings {
    int objectWidth = 0;             // right - left of the object rectangle
    int objectHeight = 0;            // bottom - top
    bool selectedColorOnly = true;   // "Selected color only"
    PcColor selectedPc = 0;          // C64Palette[n]: the colour that counts when selectedColorOnly
    uint8_t colourNumber = 0;        // n, written into the last byte of the screen block
};

// The settings for the current object with the C64 colour n (the caller has checked 0..15).
FontsSettings FontsSettingsFor(const SpriteModel& model, bool selectedColorOnly, int colour);

// Grid of the object: W = width / 8 + 2 columns and H = height / 8 + 2 rows (never below 0).
int FontsGridColumns(const FontsSettings& settings);
int FontsGridRows(const FontsSettings& settings);

struct FontsScreen {
    std::array<uint8_t, CharsetBytes> charset{};    // undefined characters all zero
    std::array<uint8_t, ScreenBlockBytes> screen{}; // 40 R + C = code; $FF where empty; last byte = n
    int charactersNeeded = 0;  // different non-empty cells on the screen (more than MaxCharacters: refused)
    int columnsLeftOut = 0;    // grid columns past the screen's 40 that hold a counting pixel
    int rowsLeftOut = 0;       // grid rows past the screen's 25 that hold a counting pixel

    bool fits() const { return charactersNeeded <= MaxCharacters; }
    // The 2048 + 1024 bytes that follow the displayer image.
    std::vector<uint8_t> charsetAndScreen() const;
};

// Converts the view as it stands. Cells are visited row by row, left to right; a cell whose 8 bytes equal an
// earlier character gets that code, a new pattern becomes the next character. Only the cells of the 40 x 25
// screen are converted; pixels outside the view never count. When more than MaxCharacters are needed, the
// first MaxCharacters are kept and the screen holds no other code.
FontsScreen ConvertFontsScreen(const BitmapView& view, const FontsSettings& settings);

// The refusal when the object needs more than MaxCharacters characters.
std::string FontsTooManyCharactersText(const FontsScreen& result);

// What the 40 x 25 screen could not take ("2 columns and 1 row ... were left out"), or empty when it took everything.
std::string FontsLeftOutText(const FontsScreen& result);

// The 3330-byte program: the displayer image, then the 3072 bytes of character set and screen.
// Throws std::invalid_argument when charsetAndScreen is not 3072 bytes long.
std::vector<uint8_t> FontsProgramBytes(const DisplayerImage& image, const std::vector<uint8_t>& charsetAndScreen);

// The preview: the view filled white, then every stored sprite of the current object in list order, each at its
// stored position; with selectedColorOnly only the slots whose c64Color1 is `colour`.
void DrawFontsPreview(PixelView view, const SpriteModel& model, bool selectedColorOnly, int colour);

// The conversion the fonts export makes of the current object: the preview drawn into a view of the Browser's
// size, then converted with FontsSettingsFor (colour 0..15).
FontsScreen ConvertObjectFonts(const SpriteModel& model, bool selectedColorOnly, int colour);

}  // namespace zorp
