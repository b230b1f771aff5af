#include "export/AsmSource.h"

#include "export/SpriteFiles.h"
#include "export/TableFiles.h"

#include <cctype>
#include <cstdio>
#include <vector>

namespace zorp {

namespace {

// How one assembler writes a comment, a byte line, a label and an alignment.
struct Syntax {
    const char* comment;
    const char* byteDirective;
    const char* labelEnd;
};

Syntax syntaxOf(Assembler assembler)
{
    switch (assembler) {
    case Assembler::Acme:
        return {";", "!byte", ""};
    case Assembler::KickAss:
        return {"//", ".byte", ":"};
    case Assembler::Ca65:
        break;
    }
    return {";", ".byte", ":"};
}

const char* assemblerName(Assembler assembler)
{
    switch (assembler) {
    case Assembler::Acme:
        return "ACME";
    case Assembler::KickAss:
        return "KickAssembler";
    case Assembler::Ca65:
        break;
    }
    return "ca65";
}

const char HexDigits[] = "0123456789abcdef";

// A non-negative number in lower-case hex without leading zeros ("3f", "800").
std::string hexNumber(int value)
{
    std::string digits;
    do {
        digits.insert(digits.begin(), HexDigits[value & 15]);
        value >>= 4;
    } while (value > 0);
    return digits;
}

// Builds the text line by line; every number in the data is "$hh".
class SourceWriter {
public:
    SourceWriter(Assembler assembler, size_t expectedSize) : assembler_(assembler), syntax_(syntaxOf(assembler))
    {
        text_.reserve(expectedSize);
    }

    void comment(const std::string& line)
    {
        text_ += syntax_.comment;
        if (!line.empty()) {
            text_ += ' ';
            text_ += line;
        }
        text_ += '\n';
    }

    void blank() { text_ += '\n'; }

    void label(const std::string& name)
    {
        text_ += name;
        text_ += syntax_.labelEnd;
        text_ += '\n';
    }

    // One byte line; an empty run writes nothing (no assembler accepts a byte directive without a value).
    void bytes(const uint8_t* data, size_t count, const std::string& note = {})
    {
        if (count == 0)
            return;
        text_ += "        ";
        text_ += syntax_.byteDirective;
        text_ += ' ';
        for (size_t i = 0; i < count; ++i) {
            if (i > 0)
                text_ += ',';
            text_ += '$';
            text_ += HexDigits[data[i] >> 4];
            text_ += HexDigits[data[i] & 15];
        }
        if (!note.empty()) {
            text_ += "  ";
            text_ += syntax_.comment;
            text_ += ' ';
            text_ += note;
        }
        text_ += '\n';
    }

    // A labelled table, `perLine` bytes a line.
    void table(const std::string& name, const std::vector<uint8_t>& data, size_t perLine)
    {
        label(name);
        for (size_t i = 0; i < data.size(); i += perLine)
            bytes(data.data() + i, std::min(perLine, data.size() - i));
    }

    // Pads with zero bytes up to the next multiple of `boundary` (a power of two).
    void align(int boundary)
    {
        switch (assembler_) {
        case Assembler::Acme:
            text_ += "        !align $" + hexNumber(boundary - 1) + ", 0, 0\n";
            break;
        case Assembler::KickAss:
            text_ += "        .align $" + hexNumber(boundary) + "\n";
            break;
        case Assembler::Ca65:
            // ca65 warns about an alignment above a page: the linker configuration gives the segment its boundary
            if (boundary > 256)
                text_ += "; the linker gives this segment align = $" + hexNumber(boundary) + "\n";
            else
                text_ += "        .align $" + hexNumber(boundary) + "\n";
            break;
        }
    }

    // ca65 only: the segment and the exported labels.
    void segment(const std::string& name, const std::vector<std::string>& exported)
    {
        if (assembler_ != Assembler::Ca65)
            return;
        text_ += "        .segment \"" + name + "\"\n";
        for (const std::string& label : exported)
            text_ += "        .export " + label + "\n";
        text_ += '\n';
    }

    std::string take() { return std::move(text_); }

private:
    Assembler assembler_;
    Syntax syntax_;
    std::string text_;
};

std::string hex2(int value)
{
    char text[8];
    std::snprintf(text, sizeof text, "$%02x", value & 0xFF);
    return text;
}

std::string padded(const std::string& text, size_t width)
{
    return text.size() >= width ? text + " " : text + std::string(width - text.size(), ' ');
}

const char* modeName(int mode) { return mode == 1 ? "Multi" : "HiRes"; }

// A name inside a comment: printable ASCII only.
std::string printable(const std::string& text)
{
    std::string out;
    for (const char c : text)
        out += (c >= 32 && c < 127) ? c : '?';
    return out;
}

void spriteLines(SourceWriter& writer, const SpriteData& data)
{
    for (int row = 0; row < SpriteHeight; ++row)
        writer.bytes(data.data() + 3 * row, 3);
    writer.bytes(data.data() + 63, 1, data[63] & 0x80 ? "colour byte: Multi" : "colour byte: HiRes");
}

std::string multicolourText(int d025, int d026) { return "$D025 = " + std::to_string(d025) + ", $D026 = " + std::to_string(d026); }

// The lines that say how to use the file: it has no origin of its own (ACME, KickAssembler) or needs a segment of
// the linker configuration (ca65). `what` names the data, `origin` is an example address that suits it.
void usageLines(SourceWriter& writer, Assembler assembler, const std::string& what, const std::string& segment,
                const std::string& origin, int alignment)
{
    const bool aligned = alignment > 1;
    switch (assembler) {
    case Assembler::Acme:
    case Assembler::KickAss:
        writer.comment(std::string("To use: ") + (assembler == Assembler::Acme ? "!source" : "#import") +
                       " it from your own program, or set the origin first (for example * = " + origin + ").");
        break;
    case Assembler::Ca65:
        writer.comment("To use: link it with your own program, with segment " + segment + " in the linker configuration:");
        writer.comment("  " + segment + ": load = MAIN, type = ro" + (aligned ? ", align = " + std::to_string(alignment) : "") + ";");
        break;
    }
    writer.comment(aligned ? "The " + what + " must lie at a " + std::to_string(alignment) +
                                 "-byte aligned address inside the VIC bank (in banks 0 and 2 not at $1000-$1FFF)."
                           : "The " + what + " may lie anywhere in memory.");
}

}  // namespace

std::string SourceLabel(const std::string& name)
{
    std::string label;
    for (const char c : name) {
        const auto u = static_cast<unsigned char>(c);
        if (u < 128 && std::isalnum(u))
            label += static_cast<char>(std::tolower(u));
        else if (!label.empty() && label.back() != '_')
            label += '_';
    }
    while (!label.empty() && label.back() == '_')
        label.pop_back();
    if (label.empty())
        return "object";
    if (std::isdigit(static_cast<unsigned char>(label.front())))
        label = "o_" + label;
    return label;
}

std::string ObjectSource(const SpriteModel& model, Assembler assembler, bool moveToOrigin)
{
    const SpriteObject& object = model.current();
    const int count = object.slotCount;
    const std::string stem = SourceLabel(object.name);

    int d025 = 0, d026 = 0;
    bool anyMulti = false;
    for (int i = 0; i < count && !anyMulti; ++i) {
        const BankSlot& slot = model.slot(object.slotList[static_cast<size_t>(i)]);
        if (slot.mode == 1) {
            anyMulti = true;
            d025 = slot.c64Color3 & 15;
            d026 = slot.c64Color2 & 15;
        }
    }

    SourceWriter writer(assembler, 4096 + static_cast<size_t>(count) * 600);
    writer.comment("Object \"" + printable(object.name) + "\": " + std::to_string(count) + " sprites, made by ZORP for " +
                   assemblerName(assembler) + ".");
    writer.comment(anyMulti ? "Shared multicolours: " + multicolourText(d025, d026) + " (colour 3 and colour 2 of the first Multi sprite)."
                            : "Shared multicolours: none, every sprite is HiRes.");
    writer.comment(moveToOrigin ? "Positions relative to the object's top-left corner." : "Positions on the bitmap.");
    writer.comment("");
    writer.comment("sprite  slot  x     y     colour  mode");
    std::vector<uint8_t> xLo, xHi, yLo, yHi, colour;
    for (int i = 0; i < count; ++i) {
        const int s = object.slotList[static_cast<size_t>(i)];
        const BankSlot& slot = model.slot(s);
        const int x = ObjectSpriteX(model, i, moveToOrigin);
        const int y = ObjectSpriteY(model, i, moveToOrigin);
        writer.comment(padded(std::to_string(i), 8) + padded(hex2(s), 6) + padded(std::to_string(x), 6) +
                       padded(std::to_string(y), 6) + padded(std::to_string(slot.c64Color1), 8) + modeName(slot.mode));
        xLo.push_back(static_cast<uint8_t>(x & 0xFF));
        xHi.push_back(static_cast<uint8_t>((x >> 8) & 0xFF));
        yLo.push_back(static_cast<uint8_t>(y & 0xFF));
        yHi.push_back(static_cast<uint8_t>((y >> 8) & 0xFF));
        colour.push_back(static_cast<uint8_t>(slot.c64Color1 + 128 * slot.mode));
    }
    writer.comment("");
    writer.comment("Tables, one byte per sprite: _x_lo/_x_hi and _y_lo/_y_hi the position, _colour the colour + $80 for Multi;");
    writer.comment("_multicolours the values for $D025 and $D026. Sprite data is 64-byte aligned.");
    usageLines(writer, assembler, "sprites", "SPRITES", "$2000", SpriteBytes);
    writer.blank();

    std::vector<std::string> labels;
    for (int i = 0; i < count; ++i)
        labels.push_back(stem + "_sprite_" + std::to_string(i));
    for (const char* table : {"_count", "_x_lo", "_x_hi", "_y_lo", "_y_hi", "_colour", "_multicolours"})
        labels.push_back(stem + table);
    writer.segment("SPRITES", labels);

    writer.align(SpriteBytes);
    for (int i = 0; i < count; ++i) {
        writer.label(labels[static_cast<size_t>(i)]);
        spriteLines(writer, model.bank.spriteOf(object.slotList[static_cast<size_t>(i)]));
    }
    writer.table(stem + "_count", {static_cast<uint8_t>(count)}, 1);
    writer.table(stem + "_x_lo", xLo, 16);
    writer.table(stem + "_x_hi", xHi, 16);
    writer.table(stem + "_y_lo", yLo, 16);
    writer.table(stem + "_y_hi", yHi, 16);
    writer.table(stem + "_colour", colour, 16);
    writer.table(stem + "_multicolours", {static_cast<uint8_t>(d025), static_cast<uint8_t>(d026)}, 2);
    return writer.take();
}

std::string BankSource(const SpriteModel& model, Assembler assembler)
{
    // Which object holds each slot, for the header.
    std::array<int, BankSlots> owner{};
    owner.fill(-1);
    int used = 0;
    for (int o = 0; o < model.state.objectCount; ++o) {
        const SpriteObject& object = model.objects[static_cast<size_t>(o)];
        for (int i = 0; i < object.slotCount; ++i)
            owner[object.slotList[static_cast<size_t>(i)]] = o;
    }
    for (const int o : owner)
        used += o >= 0 ? 1 : 0;

    SourceWriter writer(assembler, 160000);
    writer.comment("Sprite bank: 256 slots (" + std::to_string(used) + " in use), made by ZORP for " + assemblerName(assembler) +
                   ". Each slot holds its own 64 bytes.");
    writer.comment("");
    writer.comment("slot  object                x     y     colour  mode");
    for (int s = 0; s < BankSlots; ++s) {
        if (owner[static_cast<size_t>(s)] < 0)
            continue;
        const BankSlot& slot = model.slot(s);
        const std::string name = "\"" + printable(model.objects[static_cast<size_t>(owner[static_cast<size_t>(s)])].name) + "\"";
        writer.comment(padded(hex2(s), 6) + padded(name, 22) + padded(std::to_string(slot.x), 6) + padded(std::to_string(slot.y), 6) +
                       padded(std::to_string(slot.c64Color1), 8) + modeName(slot.mode));
    }
    writer.comment("");
    usageLines(writer, assembler, "sprites", "SPRITES", "$2000", SpriteBytes);
    writer.blank();

    std::vector<std::string> labels{"sprite_bank"};
    for (int s = 0; s < BankSlots; ++s)
        labels.push_back("bank_slot_" + hex2(s).substr(1));
    writer.segment("SPRITES", labels);
    writer.align(SpriteBytes);
    writer.label(labels[0]);
    for (int s = 0; s < BankSlots; ++s) {
        writer.label(labels[static_cast<size_t>(s) + 1]);
        spriteLines(writer, model.slot(s).data);
    }
    return writer.take();
}

std::string FontsSource(const FontsScreen& screen, Assembler assembler)
{
    SourceWriter writer(assembler, 24000);
    writer.comment("Character set and screen, made by ZORP for " + std::string(assemblerName(assembler)) + ": " +
                   std::to_string(screen.charactersNeeded) + " characters in use, screen code $ff is the empty cell.");
    writer.comment("fonts_charset: 256 characters of 8 bytes (2048-byte aligned); fonts_screen: 25 rows of 40 screen codes,");
    writer.comment("then 24 bytes to fill the 1024-byte block, the last one the colour " + std::to_string(screen.screen[ScreenBlockBytes - 1]) + ".");
    usageLines(writer, assembler, "character set", "CHARSET", "$3800", static_cast<int>(CharsetBytes));
    writer.blank();
    writer.segment("CHARSET", {"fonts_charset", "fonts_screen"});
    writer.align(static_cast<int>(CharsetBytes));
    writer.label("fonts_charset");
    for (size_t c = 0; c < CharsetBytes / 8; ++c)
        writer.bytes(screen.charset.data() + 8 * c, 8, hex2(static_cast<int>(c)));
    writer.label("fonts_screen");
    for (size_t offset = 0; offset < ScreenBlockBytes; offset += ScreenColumns)
        writer.bytes(screen.screen.data() + offset, std::min<size_t>(ScreenColumns, ScreenBlockBytes - offset));
    return writer.take();
}

std::string TableSource(const ValueTable& table, int tableNumber, Assembler assembler)
{
    const int n = FileEntryCount(table);
    std::vector<uint8_t> low, high;
    for (int i = 0; i < n; ++i) {
        low.push_back(LowPlaneByte(table.values[static_cast<size_t>(i)]));
        high.push_back(HighPlaneByte(table.values[static_cast<size_t>(i)]));
    }
    const std::string stem = "table_" + std::to_string(tableNumber);
    SourceWriter writer(assembler, 2048 + 12 * static_cast<size_t>(n));
    writer.comment("Table " + std::to_string(tableNumber) + ": " + std::to_string(n) + " entries, made by ZORP for " +
                   assemblerName(assembler) + ".");
    if (!table.formula.empty())
        writer.comment("Formula: " + printable(table.formula));
    writer.comment(stem + "_lo holds the low bytes, " + stem + "_hi the high bytes, as the table file has them.");
    usageLines(writer, assembler, "table", "RODATA", "$C000", 1);
    writer.blank();
    writer.segment("RODATA", {stem + "_lo", stem + "_hi"});
    writer.table(stem + "_lo", low, 16);
    writer.table(stem + "_hi", high, 16);
    return writer.take();
}

}  // namespace zorp
