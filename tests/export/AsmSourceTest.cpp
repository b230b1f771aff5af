// Every ACME and ca65 source is assembled with the real assembler and must give the bytes of the binary exports;
// KickAssembler output is checked line by line.
#include "export/AsmSource.h"

#include "export/Assemble.h"
#include "export/SpriteFiles.h"
#include "export/StoredObject.h"
#include "export/TableFiles.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>

namespace zorp {
namespace {

using testing::assemble;
using testing::modelWith;
using testing::spriteBytes;
using Bytes = std::vector<uint8_t>;

const Assembler Assembled[] = {Assembler::Acme, Assembler::Ca65};

std::string nameOf(Assembler assembler) { return assembler == Assembler::Acme ? "ACME" : "ca65"; }

// A sprite whose bytes all differ, so a byte out of place shows.
SpriteData rampSprite(uint8_t start, uint8_t colour)
{
    SpriteData data;
    for (size_t i = 0; i < data.size(); ++i)
        data[i] = static_cast<uint8_t>(start + 7 * i);
    data[63] = colour;
    return data;
}

// Three sprites: HiRes, Multi (colour 2 = 5, colour 3 = 3), HiRes at x 300; the object's corner at (10, 20).
SpriteModel threeSprites()
{
    SpriteModel model = modelWith({{4, 0, 0, 1, 0, 0, 0, rampSprite(1, 0x01)},
                                   {9, 24, 0, 2, 5, 3, 1, rampSprite(50, 0x82)},
                                   {2, 300, 42, 7, 0, 0, 0, rampSprite(99, 0x07)}},
                                  10, 20);
    model.current().name = "Space Ship #1";
    return model;
}

Bytes slice(const Bytes& bytes, size_t offset, size_t count) { return {bytes.begin() + static_cast<long>(offset), bytes.begin() + static_cast<long>(offset + count)}; }

// The object's source as the assembler sees it: the sprites, the count and the six tables.
void checkObject(const SpriteModel& model, bool moveToOrigin)
{
    const size_t n = static_cast<size_t>(model.current().slotCount);
    const Bytes sprites = ObjectSpritesBytes(model);
    const Bytes positions = ObjectPositionsBytes(model, moveToOrigin);
    Bytes colourModes;  // c64Color1 + 128 * mode, and the multicolours of the first Multi sprite
    uint8_t d025 = 0, d026 = 0;
    for (size_t i = n; i-- > 0;) {
        const BankSlot& slot = model.slot(model.current().slotList[i]);
        colourModes.insert(colourModes.begin(), static_cast<uint8_t>(slot.c64Color1 + 128 * slot.mode));
        if (slot.mode == 1) {
            d025 = static_cast<uint8_t>(slot.c64Color3);
            d026 = static_cast<uint8_t>(slot.c64Color2);
        }
    }
    for (const Assembler assembler : Assembled) {
        SCOPED_TRACE(nameOf(assembler));
        const testing::Assembled out = assemble(assembler, ObjectSource(model, assembler, moveToOrigin));
        ASSERT_TRUE(out.ok) << out.log;
        ASSERT_EQ(out.bytes.size(), 64 * n + 1 + 5 * n + 2);
        EXPECT_EQ(slice(out.bytes, 0, 64 * n), sprites);
        size_t at = 64 * n;
        EXPECT_EQ(out.bytes[at++], n);
        for (size_t field = 0; field < 4; ++field, at += n)
            for (size_t i = 0; i < n; ++i)
                EXPECT_EQ(out.bytes[at + i], positions[4 * i + field]) << "field " << field << " sprite " << i;
        EXPECT_EQ(slice(out.bytes, at, n), colourModes);
        at += n;
        EXPECT_EQ(slice(out.bytes, at, 2), (Bytes{d025, d026}));
    }
}

TEST(AsmSource, ObjectAssemblesToTheSpriteFileAndTablesOfTheBinaryExports)
{
    {
        SCOPED_TRACE("moved to (0,0), x 300 has a high byte");
        checkObject(threeSprites(), true);
    }
    {
        SCOPED_TRACE("positions on the bitmap");
        checkObject(threeSprites(), false);
    }
    {
        SCOPED_TRACE("optimised: two slots share the data of a third");
        SpriteModel model = threeSprites();
        model.slot(9).dataIndex = 4;
        model.slot(2).dataIndex = 4;
        checkObject(model, true);
    }
    {
        SCOPED_TRACE("nothing stored");
        checkObject(modelWith({}), true);
    }
}

TEST(AsmSource, BankAssemblesToTheSpriteBankFile)
{
    SpriteModel model = threeSprites();
    model.slot(9).dataIndex = 4;          // the bank has each slot's own bytes
    model.slot(200).data = rampSprite(3, 0x8e);  // a slot of no object
    for (const Assembler assembler : Assembled) {
        SCOPED_TRACE(nameOf(assembler));
        const testing::Assembled out = assemble(assembler, BankSource(model, assembler));
        ASSERT_TRUE(out.ok) << out.log;
        EXPECT_EQ(out.bytes, SpriteBankBytes(model));
    }
}

TEST(AsmSource, FontsAssembleToTheCharsetAndScreenOfTheFontsProgram)
{
    FontsScreen screen;
    for (size_t i = 0; i < screen.charset.size(); ++i)
        screen.charset[i] = static_cast<uint8_t>(i * 13);
    for (size_t i = 0; i < screen.screen.size(); ++i)
        screen.screen[i] = static_cast<uint8_t>(i % 3 == 0 ? EmptyCell : i);
    screen.screen[ScreenBlockBytes - 1] = 6;
    screen.charactersNeeded = 200;
    for (const Assembler assembler : Assembled) {
        SCOPED_TRACE(nameOf(assembler));
        const testing::Assembled out = assemble(assembler, FontsSource(screen, assembler));
        ASSERT_TRUE(out.ok) << out.log;
        EXPECT_EQ(out.bytes, screen.charsetAndScreen());
    }
}

TEST(AsmSource, TableAssemblesToTheTableFileAfterItsLoadAddress)
{
    ValueTable table;
    table.formula = "sin(x)";
    table.length = 37;
    for (int i = 0; i < table.length; ++i)
        table.values[static_cast<size_t>(i)] = (i - 10) * 97;  // negative entries and entries above 255
    ValueTable empty;
    for (const ValueTable* t : {&table, &empty}) {
        const Bytes file = RawTableBytes(*t);
        for (const Assembler assembler : Assembled) {
            SCOPED_TRACE(nameOf(assembler) + " length " + std::to_string(t->length));
            const testing::Assembled out = assemble(assembler, TableSource(*t, 3, assembler));
            ASSERT_TRUE(out.ok) << out.log;
            EXPECT_EQ(out.bytes, Bytes(file.begin() + 2, file.end()));
        }
    }
}

// The text of `source` between `from` and the next `to` (empty when `from` is missing).
std::string between(const std::string& source, const std::string& from, char to)
{
    const size_t at = source.find(from);
    if (at == std::string::npos)
        return {};
    const size_t start = at + from.size();
    return source.substr(start, source.find(to, start) - start);
}

// Each file's header says how to use it, and what it says works: ACME assembles the file alone after the origin
// the header gives, and ca65's object links with the segment line the header gives.
TEST(AsmSource, HeaderSaysHowToUseTheFileAndItWorks)
{
    FontsScreen screen;
    screen.charset.fill(0x18);
    ValueTable table;
    table.length = 4;
    const SpriteModel model = threeSprites();
    const struct {
        const char* name;
        std::function<std::string(Assembler)> source;
        const char* origin;
        size_t alignment;
    } rows[] = {
        {"object", [&](Assembler a) { return ObjectSource(model, a, true); }, "$2000", 64},
        {"bank", [&](Assembler a) { return BankSource(model, a); }, "$2000", 64},
        {"fonts", [&](Assembler a) { return FontsSource(screen, a); }, "$3800", 2048},
        {"table", [&](Assembler a) { return TableSource(table, 1, a); }, "$C000", 1},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const std::string kick = row.source(Assembler::KickAss);
        EXPECT_NE(kick.find("// To use: #import it from your own program, or set the origin first (for example * = " +
                            std::string(row.origin) + ")."),
                  std::string::npos);
        testing::ScratchFolder folder;
        const std::filesystem::path& dir = folder.path();
        std::string log;

        const std::string acme = row.source(Assembler::Acme);
        const std::string origin = between(acme, "set the origin first (for example ", ')');
        ASSERT_EQ(origin, "* = " + std::string(row.origin));
        testing::writeText(dir / "alone.a", origin + "\n" + acme);
        EXPECT_TRUE(testing::run(std::string(testing::AcmeProgram) + " -f plain -o " + (dir / "acme.bin").string() + " " +
                                     (dir / "alone.a").string(),
                                 log))
            << log;

        const std::string ca65 = row.source(Assembler::Ca65);
        const std::string segment = between(ca65, "in the linker configuration:\n;   ", '\n');
        ASSERT_FALSE(segment.empty());
        EXPECT_EQ(segment.find("align = " + std::to_string(row.alignment)) != std::string::npos, row.alignment > 1) << segment;
        testing::writeText(dir / "export.s", ca65);
        testing::writeText(dir / "use.cfg", "MEMORY { MAIN: start = $2000, size = $9000, file = %O; }\nSEGMENTS { " + segment + " }\n");
        EXPECT_TRUE(testing::run(std::string(testing::Ca65Program) + " -o " + (dir / "export.o").string() + " " +
                                     (dir / "export.s").string(),
                                 log) &&
                    testing::run(std::string(testing::Ld65Program) + " -C " + (dir / "use.cfg").string() + " -o " +
                                     (dir / "ca65.bin").string() + " " + (dir / "export.o").string(),
                                 log))
            << log;
        EXPECT_EQ(log.find("arning"), std::string::npos) << log;
    }
}

TEST(AsmSource, LabelStemsAreValidInEveryAssembler)
{
    const struct {
        const char* name;
        const char* stem;
    } rows[] = {
        {"New Object 1", "new_object_1"}, {"3D ship!", "o_3d_ship"}, {"", "object"},
        {"  __  ", "object"},             {"a", "a"},                {"\xc3\xa9t\xc3\xa9 2", "t_2"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(SourceLabel(row.name), row.stem);
    }
    // an awkward name still assembles: "a" is a register name in ca65, but the labels only start with it
    SpriteModel model = threeSprites();
    model.current().name = "a";
    checkObject(model, true);
}

std::vector<std::string> linesOf(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// Each expected line must appear, in this order.
void expectLinesInOrder(const std::string& text, const std::vector<std::string>& expected)
{
    const std::vector<std::string> lines = linesOf(text);
    size_t at = 0;
    for (const std::string& line : expected) {
        while (at < lines.size() && lines[at] != line)
            ++at;
        EXPECT_LT(at, lines.size()) << "missing, or out of order: \"" << line << "\"\n" << text;
        if (at == lines.size())
            return;
        ++at;
    }
}

TEST(AsmSource, HeaderNamesTheObjectItsMulticoloursAndEverySprite)
{
    for (const Assembler assembler : {Assembler::Acme, Assembler::KickAss, Assembler::Ca65}) {
        const std::string c = assembler == Assembler::KickAss ? "//" : ";";
        SCOPED_TRACE(c);
        expectLinesInOrder(ObjectSource(threeSprites(), assembler, true),
                           {c + " Object \"Space Ship #1\": 3 sprites, made by ZORP for " +
                                (assembler == Assembler::Acme ? "ACME" : assembler == Assembler::Ca65 ? "ca65" : "KickAssembler") + ".",
                            c + " Shared multicolours: $D025 = 3, $D026 = 5 (colour 3 and colour 2 of the first Multi sprite).",
                            c + " sprite  slot  x     y     colour  mode",
                            c + " 0       $04   0     0     1       HiRes",
                            c + " 1       $09   24    0     2       Multi",
                            c + " 2       $02   300   42    7       HiRes"});
    }
    EXPECT_NE(ObjectSource(modelWith({{0, 0, 0, 1, 0, 0, 0, spriteBytes(1, 1)}}), Assembler::Acme, true)
                  .find("; Shared multicolours: none, every sprite is HiRes."),
              std::string::npos);
}

TEST(AsmSource, KickAssemblerLinesUseItsOwnSyntax)
{
    const std::string object = ObjectSource(threeSprites(), Assembler::KickAss, true);
    expectLinesInOrder(object, {"        .align $40",
                                "space_ship_1_sprite_0:",
                                "        .byte $01,$08,$0f",
                                "        .byte $16,$1d,$24",
                                "        .byte $01  // colour byte: HiRes",
                                "space_ship_1_sprite_1:",
                                "        .byte $32,$39,$40",
                                "        .byte $82  // colour byte: Multi",
                                "space_ship_1_sprite_2:",
                                "space_ship_1_count:",
                                "        .byte $03",
                                "space_ship_1_x_lo:",
                                "        .byte $00,$18,$2c",
                                "space_ship_1_x_hi:",
                                "        .byte $00,$00,$01",
                                "space_ship_1_y_lo:",
                                "        .byte $00,$00,$2a",
                                "space_ship_1_y_hi:",
                                "        .byte $00,$00,$00",
                                "space_ship_1_colour:",
                                "        .byte $01,$82,$07",
                                "space_ship_1_multicolours:",
                                "        .byte $03,$05"});
    EXPECT_EQ(object.find('!'), std::string::npos);
    EXPECT_EQ(object.find(".segment"), std::string::npos);
    EXPECT_EQ(object.find("\n;"), std::string::npos);

    ValueTable table;
    table.length = 2;
    table.values[0] = 300;
    table.values[1] = -1;
    expectLinesInOrder(TableSource(table, 2, Assembler::KickAss),
                       {"// Table 2: 2 entries, made by ZORP for KickAssembler.", "table_2_lo:", "        .byte $2c,$ff", "table_2_hi:",
                        "        .byte $01,$00"});
    expectLinesInOrder(BankSource(threeSprites(), Assembler::KickAss),
                       {"        .align $40", "sprite_bank:", "bank_slot_00:", "bank_slot_ff:"});
    FontsScreen screen;
    expectLinesInOrder(FontsSource(screen, Assembler::KickAss),
                       {"        .align $800", "fonts_charset:", "        .byte $00,$00,$00,$00,$00,$00,$00,$00  // $00", "fonts_screen:"});
}

TEST(AsmSource, Ca65ExportsEveryLabel)
{
    const std::string source = ObjectSource(threeSprites(), Assembler::Ca65, true);
    expectLinesInOrder(source, {"        .segment \"SPRITES\"", "        .export space_ship_1_sprite_0", "        .export space_ship_1_sprite_2",
                                "        .export space_ship_1_count", "        .export space_ship_1_multicolours", "        .align $40"});
}

}  // namespace
}  // namespace zorp
