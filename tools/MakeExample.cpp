// Makes the example project examples/character.zorp and its picture examples/character.png: a multicolour
// character of 2 x 2 sprites and the HiRes letters "ZORP", drawn here pixel by pixel, both stored, a sine
// table and an animation of the two objects. Run by tools/make-example.sh.
#include "designer/CanvasModel.h"
#include "document/ProjectFile.h"
#include "model/Frames.h"
#include "model/Objects.h"
#include "model/Store.h"
#include "plot/Evaluator.h"
#include "tables/Generation.h"
#include "widgets/PictureImage.h"

#include <QImage>

#include <cstdio>
#include <string>
#include <vector>

using namespace zorp;

namespace {

constexpr PcColor Backdrop = 0x000000;
constexpr PcColor Body = 0x2040C0;   // becomes C64 red (the sprite's own colour)
constexpr PcColor Light = 0xFFFFFF;  // white, pair %11: $D026
constexpr PcColor Glow = 0x40E0F0;   // yellow, pair %01: $D025
constexpr PcColor Letter = 0xF0A060; // the HiRes letters, C64 light blue

// The character, 24 double-wide pixels by 42 rows (2 x 2 multicolour sprites): R body, W white, Y yellow.
const std::vector<std::string> Character = {
    "........................", "..........RRRR..........", "........RRRRRRRR........", ".......RRRRRRRRRR.......",
    "......RRRRRRRRRRRR......", "......RRWWRRRRWWRR......", ".....RRWWYWRRWWYWRR.....", ".....RRWWYWRRWWYWRR.....",
    ".....RRRWWRRRRWWRRR.....", ".....RRRRRRRRRRRRRR.....", ".....RRRRRRWWRRRRRR.....", "......RRRRWWWWRRRR......",
    "......RRRRRRRRRRRR......", ".......RRRRRRRRRR.......", "........RRRRRRRR........", ".........RRRRRR.........",
    "..........YYYY..........", "........YYYYYYYY........", "......RRRRRRRRRRRR......", ".....RRRRRRRRRRRRRR.....",
    "....RRRRRWWWWWWRRRRR....", "...RRRRRWWWWWWWWRRRRR...", "...RRR.RWWYYYYWWR.RRR...", "...RRR.RWWYYYYWWR.RRR...",
    "...RRR.RWWWWWWWWR.RRR...", "...WWW.RRWWWWWWRR.WWW...", "...WWW.RRRRRRRRRR.WWW...", ".......RRRRRRRRRR.......",
    ".......YYYYYYYYYY.......", ".......RRRR..RRRR.......", ".......RRRR..RRRR.......", ".......RRRR..RRRR.......",
    ".......RRRR..RRRR.......", ".......RRRR..RRRR.......", ".......RRRR..RRRR.......", "......WWWWW..WWWWW......",
    ".....WWWWWW..WWWWWW.....", "........................", "........................", "........................",
    "........................", "........................"};

// "ZORP" in 8 x 8 HiRes letters, one letter per sprite.
const std::vector<std::string> Letters[4] = {
    {"XXXXXXXX", "......XX", ".....XX.", "....XX..", "...XX...", "..XX....", ".XX.....", "XXXXXXXX"},
    {"..XXXX..", ".XX..XX.", "XX....XX", "XX....XX", "XX....XX", "XX....XX", ".XX..XX.", "..XXXX.."},
    {"XXXXXX..", "XX...XX.", "XX...XX.", "XXXXXX..", "XX.XX...", "XX..XX..", "XX...XX.", "XX....XX"},
    {"XXXXXX..", "XX...XX.", "XX...XX.", "XXXXXX..", "XX......", "XX......", "XX......", "XX......"},
};

constexpr int CharacterX = 40, CharacterY = 40;
constexpr int LettersX = 40, LettersY = 120;

std::vector<uint32_t> drawPicture()
{
    std::vector<uint32_t> pixels(static_cast<size_t>(CanvasSize) * CanvasSize, argbFromPc(Backdrop));
    const auto set = [&](int x, int y, PcColor pc) { pixels[static_cast<size_t>(y) * CanvasSize + static_cast<size_t>(x)] = argbFromPc(pc); };
    for (size_t row = 0; row < Character.size(); ++row)
        for (size_t column = 0; column < Character[row].size(); ++column) {
            const char c = Character[row][column];
            const PcColor pc = c == 'R' ? Body : c == 'W' ? Light : c == 'Y' ? Glow : Backdrop;
            for (int half = 0; half < 2; ++half)
                set(CharacterX + 2 * static_cast<int>(column) + half, CharacterY + static_cast<int>(row), pc);
        }
    for (int letter = 0; letter < 4; ++letter)
        for (int row = 0; row < 8; ++row)
            for (int column = 0; column < 8; ++column)
                if (Letters[letter][static_cast<size_t>(row)][static_cast<size_t>(column)] == 'X')
                    for (int dy = 0; dy < 2; ++dy)  // twice as tall, so each letter fills most of its sprite
                        set(LettersX + 8 + SpriteWidth * letter + column, LettersY + 2 + 2 * row + dy, Letter);
    return pixels;
}

Session makeExample()
{
    Session session = NewSession();
    session.picture = Picture(CanvasSize, CanvasSize, drawPicture());
    SpriteModel& model = session.model;

    // object 1: the character, 2 x 2 multicolour sprites
    DelAllSprites(model);
    DeleteLastSprite(model);
    FrameDefaults multi;
    multi.d025Pc = Glow;
    multi.d026Pc = Light;
    multi.d025C64 = 7;
    multi.d026C64 = 1;
    multi.autoCopyColors = false;
    for (int row = 0; row < 2; ++row)
        for (int column = 0; column < 2; ++column) {
            const int f = CreateSprite(model, CharacterX + SpriteWidth * column, CharacterY + SpriteHeight * row, multi);
            DesignSprite& frame = model.frame(f);
            frame.mode = 1;
            frame.pcColor1 = Body;
            frame.c64Color1 = 2;
            frame.pcColor2 = Light;
            frame.c64Color2 = 1;
            frame.pcColor3 = Glow;
            frame.c64Color3 = 7;
        }
    model.current().name = "Multicolour hero";
    CopyObject(model, session.picture.view(), StoreSettings{});
    session.shared = SharedColours{Glow, Light, "7", "1"};

    // object 2: the HiRes letters
    CreateNewObject(model);
    DelAllSprites(model);
    DeleteLastSprite(model);
    for (int letter = 0; letter < 4; ++letter) {
        const int f = CreateSprite(model, LettersX + SpriteWidth * letter, LettersY, FrameDefaults{});
        DesignSprite& frame = model.frame(f);
        frame.mode = 0;
        frame.pcColor1 = Letter;
        frame.c64Color1 = 14;
    }
    model.current().name = "HiRes font";
    CopyObject(model, session.picture.view(), StoreSettings{});
    SwitchObject(model, 0);
    CheckFreeSprites(model);
    // the fonts colour the fonts panel takes for the hero, so that the command line's fonts exports show it
    session.browser.ob_ecol = "2";
    // an animation of the two objects, for "Play" and the animation program
    session.sequence.steps = {SequenceStep{0, 25}, SequenceStep{1, 25}};

    // table 1: the sine of the start, drawn and generated
    FormulaEvaluator sine;
    if (sine.Analyse("sin(x)") != AnalysisResult::Ready)
        throw std::runtime_error("sin(x) cannot be analysed");
    ValueTable& table = session.tables[0];
    GenerateValues(table, table.xmin, table.xmax, [&sine](double x) { return sine.Evaluate(x); });
    session.plot.Rownanie = "sin(x)";
    session.plot.var_xMin = table.xmin;
    session.plot.var_xMax = table.xmax;
    session.plot.drawn = true;
    session.colourRows.lastUsedColors = {Body, Light, Glow, Letter, MidGrey, MidGrey, MidGrey, MidGrey};
    session.colourRows.bitmapColors = ScanBitmapColors(session.picture.view());
    return session;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
        return 2;
    }
    const std::string folder = argv[1];
    const Session session = makeExample();
    SaveProject(folder + "/character.zorp", session, qtPngCoder());
    if (!imageFromPicture(session.picture).save(QString::fromStdString(folder + "/character.png"), "PNG"))
        return 1;
    return 0;
}
