#include "export/BasicProgram.h"

#include "export/SpriteFiles.h"

#include <cctype>
#include <stdexcept>
#include <string_view>

namespace zorp {

namespace {

// The BASIC V2 keywords in the order the C64 tries them; keyword k is token $80 + k.
constexpr std::string_view Keywords[] = {
    "end",  "for",  "next", "data",  "input#", "input", "dim",   "read", "let",  "goto", "run",  "if",    "restore",
    "gosub", "return", "rem", "stop", "on",   "wait",  "load",  "save", "verify", "def", "poke", "print#", "print",
    "cont", "list", "clr",  "cmd",   "sys",    "open",  "close", "get",  "new",  "tab(", "to",   "fn",    "spc(",
    "then", "not",  "step", "+",     "-",      "*",     "/",     "^",    "and",  "or",   ">",    "=",     "<",
    "sgn",  "int",  "abs",  "usr",   "fre",    "pos",   "sqr",   "rnd",  "log",  "exp",  "cos",  "sin",   "tan",
    "atn",  "peek", "len",  "str$",  "val",    "asc",   "chr$",  "left$", "right$", "mid$", "go",
};
constexpr uint8_t TokenData = 0x83;
constexpr uint8_t TokenRem = 0x8F;
constexpr size_t BasicNameLength = 40;  // so the REM line stays within the 80 characters the editor takes

// Text to PETSCII as the editor stores unshifted typing: a-z become $41..$5A, the rest of printable ASCII stays.
uint8_t petscii(char c)
{
    if (c >= 'a' && c <= 'z')
        return static_cast<uint8_t>(c - 'a' + 0x41);
    return static_cast<uint8_t>(c);
}

// A name for a REM line: letters, digits and plain punctuation, never a quote.
std::string remText(const std::string& name)
{
    std::string out;
    for (const char c : name.substr(0, BasicNameLength)) {
        const auto u = static_cast<unsigned char>(c);
        if (u >= 128 || c == '"' || !std::isprint(u))
            out += '?';
        else
            out += static_cast<char>(std::tolower(u));
    }
    return out;
}

std::string dataLine(int number, const std::vector<int>& values, size_t from, size_t count)
{
    std::string line = std::to_string(number) + " data ";
    for (size_t i = from; i < from + count; ++i) {
        if (i > from)
            line += ',';
        line += std::to_string(values[i]);
    }
    return line;
}

}  // namespace

BasicListing BasicProgramLines(const SpriteModel& model, bool moveToOrigin)
{
    BasicListing listing;
    const SpriteObject& object = model.current();
    const int count = object.slotCount;
    if (count == 0) {
        listing.error = "The object \"" + object.name + "\" has no stored sprites: store it first.";
        return listing;
    }
    if (count > BasicMaxSprites) {
        listing.error = "The object \"" + object.name + "\" has " + std::to_string(count) +
                        " sprites; the BASIC program shows at most 8, one per hardware sprite. "
                        "\"Save Object with displayer\" shows more. Nothing was saved.";
        return listing;
    }
    int high = 0, multi = 0, d025 = 0, d026 = 0;
    bool anyMulti = false;
    std::vector<int> table;
    for (int i = 0; i < count; ++i) {
        const BankSlot& slot = model.slot(object.slotList[static_cast<size_t>(i)]);
        // the displayer's tables keep X and Y modulo 256
        const int x = 24 + (ObjectSpriteX(model, i, moveToOrigin) & 0xFF);
        const int y = (50 + (ObjectSpriteY(model, i, moveToOrigin) & 0xFF)) & 0xFF;
        if (x > 255)
            high |= 1 << i;
        if (slot.mode == 1) {
            multi |= 1 << i;
            if (!anyMulti) {
                anyMulti = true;
                d025 = slot.c64Color3 & 15;
                d026 = slot.c64Color2 & 15;
            }
        }
        table.insert(table.end(), {x & 0xFF, y, slot.c64Color1 & 15});
    }
    const std::string last = std::to_string(count - 1);
    std::vector<std::string>& lines = listing.lines;
    lines.push_back("10 rem \"" + remText(object.name) + "\" by zorp, " + std::to_string(count) + (count == 1 ? " sprite" : " sprites"));
    lines.push_back("20 v=53248:poke v+21,0:print chr$(147)");
    lines.push_back("30 for i=0 to " + std::to_string(64 * count - 1) + ":read b:poke " + std::to_string(BasicSpriteData) + "+i,b:next i");
    lines.push_back("40 for s=0 to " + last + ":read x,y,c:poke 2040+s," + std::to_string(BasicSpriteData / 64) + "+s");
    lines.push_back("45 poke v+s*2,x:poke v+s*2+1,y:poke v+39+s,c:next s");
    lines.push_back("50 poke v+16," + std::to_string(high) + ":poke v+28," + std::to_string(multi) + ":poke v+37," +
                    std::to_string(d025) + ":poke v+38," + std::to_string(d026));
    lines.push_back("55 poke v+23,0:poke v+29,0:poke v+27,0");
    lines.push_back("60 poke v+21," + std::to_string((1 << count) - 1) + ":poke 198,0:wait 198,255:poke v+21,0:poke 198,0");
    lines.push_back("70 end");
    std::vector<int> sprites;
    for (int i = 0; i < count; ++i)
        for (const uint8_t b : model.bank.spriteOf(object.slotList[static_cast<size_t>(i)]))
            sprites.push_back(b);
    int number = BasicFirstDataLine;
    for (size_t at = 0; at < sprites.size(); at += 16, number += 10)
        lines.push_back(dataLine(number, sprites, at, 16));
    for (size_t at = 0; at < table.size(); at += 3, number += 10)
        lines.push_back(dataLine(number, table, at, 3));
    return listing;
}

std::string BasicText(const BasicListing& listing)
{
    std::string text;
    for (const std::string& line : listing.lines)
        text += line + "\n";
    return text;
}

std::vector<uint8_t> TokeniseBasicLine(const std::string& line)
{
    size_t at = 0;
    while (at < line.size() && line[at] == ' ')
        ++at;
    long number = 0;
    const size_t digits = at;
    while (at < line.size() && std::isdigit(static_cast<unsigned char>(line[at])) && number <= 63999)
        number = number * 10 + (line[at++] - '0');
    if (at == digits || number > 63999)
        throw std::invalid_argument("BASIC line without a line number in 0..63999: \"" + line + "\"");
    while (at < line.size() && line[at] == ' ')
        ++at;
    std::vector<uint8_t> bytes{static_cast<uint8_t>(number & 0xFF), static_cast<uint8_t>(number >> 8)};
    bool quoted = false;
    bool data = false;
    while (at < line.size()) {
        const char c = line[at];
        if (c == '"')
            quoted = !quoted;
        if (quoted || c == '"') {
            bytes.push_back(petscii(c));
            ++at;
            continue;
        }
        if (data) {
            data = c != ':';
            bytes.push_back(petscii(c));
            ++at;
            continue;
        }
        uint8_t token = 0;
        for (size_t k = 0; k < std::size(Keywords); ++k)
            if (line.compare(at, Keywords[k].size(), Keywords[k]) == 0) {
                token = static_cast<uint8_t>(0x80 + k);
                at += Keywords[k].size();
                break;
            }
        if (token == 0) {
            bytes.push_back(petscii(c));
            ++at;
            continue;
        }
        bytes.push_back(token);
        if (token == TokenData)
            data = true;
        if (token == TokenRem) {
            for (; at < line.size(); ++at)
                bytes.push_back(petscii(line[at]));
        }
    }
    bytes.push_back(0);
    return bytes;
}

std::vector<uint8_t> BasicProgramBytes(const BasicListing& listing)
{
    std::vector<uint8_t> bytes{BasicStart & 0xFF, BasicStart >> 8};
    int address = BasicStart;
    for (const std::string& line : listing.lines) {
        const std::vector<uint8_t> tokens = TokeniseBasicLine(line);
        address += 2 + static_cast<int>(tokens.size());
        bytes.push_back(static_cast<uint8_t>(address & 0xFF));
        bytes.push_back(static_cast<uint8_t>(address >> 8));
        bytes.insert(bytes.end(), tokens.begin(), tokens.end());
    }
    bytes.push_back(0);
    bytes.push_back(0);
    return bytes;
}

}  // namespace zorp
