// The BASIC program: tokenising, the program file's line links and numbers, and DATA values that are the sprites.
#include "export/BasicProgram.h"

#include "export/SpriteFiles.h"
#include "export/StoredObject.h"

#include <gtest/gtest.h>

#include <map>
#include <sstream>

namespace zorp {
namespace {

using testing::modelWith;
using testing::spriteBytes;
using Bytes = std::vector<uint8_t>;

TEST(BasicProgram, TokenisesKeywordsButNotQuotesRemOrData)
{
    const struct {
        const char* line;
        Bytes bytes;
    } rows[] = {
        {"20 v=53248:poke v+21,0", {0x14, 0x00, 'V', 0xB2, '5', '3', '2', '4', '8', ':', 0x97, ' ', 'V', 0xAA, '2', '1', ',', '0', 0}},
        {"5 print chr$(147)", {0x05, 0x00, 0x99, ' ', 0xC7, '(', '1', '4', '7', ')', 0}},
        {"7 print \"for\"", {0x07, 0x00, 0x99, ' ', '"', 'F', 'O', 'R', '"', 0}},
        {"10 rem \"a:b\" to", {0x0A, 0x00, 0x8F, ' ', '"', 'A', ':', 'B', '"', ' ', 'T', 'O', 0}},
        {"100 data 1,2:print", {0x64, 0x00, 0x83, ' ', '1', ',', '2', ':', 0x99, 0}},
        {"300 for s=0 to 7:next s", {0x2C, 0x01, 0x81, ' ', 'S', 0xB2, '0', ' ', 0xA4, ' ', '7', ':', 0x82, ' ', 'S', 0}},
        {"63999 wait 198,255", {0xFF, 0xF9, 0x92, ' ', '1', '9', '8', ',', '2', '5', '5', 0}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.line);
        EXPECT_EQ(TokeniseBasicLine(row.line), row.bytes);
    }
    EXPECT_THROW(TokeniseBasicLine("print"), std::invalid_argument);
    EXPECT_THROW(TokeniseBasicLine("64000 end"), std::invalid_argument);
}

struct ProgramLine {
    int address = 0;
    int number = 0;
    Bytes content;  // between the line number and the closing 0
};

// Walks the program file by its links; every link must point at the next line, and the last at the closing 00 00.
std::vector<ProgramLine> walk(const Bytes& file)
{
    std::vector<ProgramLine> lines;
    EXPECT_GE(file.size(), 4u);
    EXPECT_EQ(file[0] | (file[1] << 8), BasicStart);
    size_t at = 2;
    int address = BasicStart;
    while (at + 1 < file.size()) {
        const int link = file[at] | (file[at + 1] << 8);
        if (link == 0) {
            EXPECT_EQ(at + 2, file.size()) << "bytes after the end of the program";
            return lines;
        }
        ProgramLine line;
        line.address = address;
        line.number = file[at + 2] | (file[at + 3] << 8);
        size_t end = at + 4;
        while (end < file.size() && file[end] != 0)
            ++end;
        line.content.assign(file.begin() + static_cast<long>(at + 4), file.begin() + static_cast<long>(end));
        const int next = address + static_cast<int>(end + 1 - at);
        EXPECT_EQ(link, next) << "link of line " << line.number;
        lines.push_back(line);
        address = next;
        at = end + 1;
    }
    ADD_FAILURE() << "no 00 00 at the end";
    return lines;
}

// The numbers of every DATA statement, in program order.
std::vector<int> dataValues(const std::vector<ProgramLine>& lines)
{
    std::vector<int> values;
    for (const ProgramLine& line : lines) {
        if (line.content.empty() || line.content[0] != 0x83)
            continue;
        std::string text(line.content.begin() + 1, line.content.end());
        std::replace(text.begin(), text.end(), ',', ' ');
        std::istringstream in(text);
        for (int v; in >> v;)
            values.push_back(v);
    }
    return values;
}

bool contains(const Bytes& content, std::initializer_list<uint8_t> tokens)
{
    for (const uint8_t t : tokens)
        if (std::find(content.begin(), content.end(), t) == content.end())
            return false;
    return true;
}

// HiRes colour 1 at (0, 0); Multi at x 240 (past 255 on the C64, so its $D010 bit); HiRes colour 7 at (10, 30).
SpriteModel threeSprites()
{
    SpriteData ramp;
    for (size_t i = 0; i < ramp.size(); ++i)
        ramp[i] = static_cast<uint8_t>(255 - i);
    return modelWith({{3, 0, 0, 1, 0, 0, 0, spriteBytes(0x81, 0x01)},
                      {5, 240, 0, 2, 5, 6, 1, ramp},
                      {6, 10, 30, 7, 0, 0, 0, spriteBytes(0x3C, 0x07)}});
}

TEST(BasicProgram, ProgramFileHasLinkedNumberedTokenisedLines)
{
    const SpriteModel model = threeSprites();
    const BasicListing listing = BasicProgramLines(model, true);
    ASSERT_EQ(listing.error, "");
    const std::vector<ProgramLine> lines = walk(BasicProgramBytes(listing));
    ASSERT_EQ(lines.size(), listing.lines.size());
    std::map<int, Bytes> byNumber;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (i > 0) {
            EXPECT_GT(lines[i].number, lines[i - 1].number);
        }
        byNumber[lines[i].number] = lines[i].content;
    }
    EXPECT_EQ(byNumber[10][0], 0x8F);                               // rem
    EXPECT_TRUE(contains(byNumber[20], {0xB2, 0x97, 0xAA, 0x99, 0xC7}));  // = poke + print chr$
    EXPECT_TRUE(contains(byNumber[30], {0x81, 0xA4, 0x87, 0x97, 0x82}));  // for to read poke next
    EXPECT_TRUE(contains(byNumber[60], {0x97, 0x92}));                    // poke wait
    EXPECT_EQ(byNumber[70], Bytes{0x80});                                 // end
    // the registers: $D010 bit 1 (x 24 + 240), $D01C bit 1, $D025 = colour 3 and $D026 = colour 2 of sprite 1
    EXPECT_EQ(listing.lines[5], "50 poke v+16,2:poke v+28,2:poke v+37,6:poke v+38,5");
    EXPECT_EQ(listing.lines[7], "60 poke v+21,7:poke 198,0:wait 198,255:poke v+21,0:poke 198,0");
}

TEST(BasicProgram, DataValuesAreTheSpriteBytesThenEachSpritesPlace)
{
    for (const bool moveToOrigin : {true, false}) {
        SCOPED_TRACE(moveToOrigin);
        SpriteModel model = threeSprites();
        model.current().left = 100;
        model.current().top = 200;
        model.slot(6).dataIndex = 3;  // optimised: the data comes through dataIndex
        const std::vector<int> values = dataValues(walk(BasicProgramBytes(BasicProgramLines(model, moveToOrigin))));
        const Bytes sprites = ObjectSpritesBytes(model);
        ASSERT_EQ(values.size(), sprites.size() + 9);
        EXPECT_EQ(std::vector<int>(values.begin(), values.begin() + 192), std::vector<int>(sprites.begin(), sprites.end()));
        const std::vector<int> place(values.begin() + 192, values.end());
        // X and Y modulo 256 as the displayer's tables hold them: on the bitmap 340 gives 84, 230 + 50 gives 24
        const std::vector<int> expected = moveToOrigin ? std::vector<int>{24, 50, 1, 264 & 255, 50, 2, 34, 80, 7}
                                                       : std::vector<int>{124, 250, 1, 24 + (340 & 255), 250, 2, 134, (50 + 230) & 255, 7};
        EXPECT_EQ(place, expected);
    }
}

TEST(BasicProgram, RefusesNoSpritesAndMoreThanEight)
{
    std::vector<testing::StoredSprite> nine;
    for (int i = 0; i < 9; ++i)
        nine.push_back({i, 24 * i, 0, 1, 0, 0, 0, spriteBytes(1, 1)});
    const BasicListing tooMany = BasicProgramLines(modelWith(nine), true);
    EXPECT_TRUE(tooMany.lines.empty());
    EXPECT_NE(tooMany.error.find("has 9 sprites; the BASIC program shows at most 8"), std::string::npos) << tooMany.error;
    const BasicListing none = BasicProgramLines(modelWith({}), true);
    EXPECT_TRUE(none.lines.empty());
    EXPECT_NE(none.error.find("has no stored sprites"), std::string::npos);
}

TEST(BasicProgram, EightFullSpritesTypeInAndStayBelowTheSpriteData)
{
    std::vector<testing::StoredSprite> eight;
    for (int i = 0; i < 8; ++i)
        eight.push_back({i, 24 * i, 0, 15, 0, 0, 0, spriteBytes(255, 255)});
    SpriteModel model = modelWith(eight);
    model.current().name = std::string(70, 'w') + "\"quoted\"";
    const BasicListing listing = BasicProgramLines(model, true);
    ASSERT_EQ(listing.error, "");
    std::string expectedText;
    for (const std::string& line : listing.lines) {
        EXPECT_LE(line.size(), 80u) << line;  // the screen editor takes two screen lines at most
        expectedText += line + "\n";
    }
    EXPECT_EQ(BasicText(listing), expectedText);
    EXPECT_EQ(std::count(listing.lines[0].begin(), listing.lines[0].end(), '"'), 2);
    const Bytes file = BasicProgramBytes(listing);
    EXPECT_LT(BasicStart + file.size() - 2, static_cast<size_t>(BasicSpriteData - 256));  // room for the variables
}

}  // namespace
}  // namespace zorp
