#include "cli/ExportFormats.h"

#include "export/StoredObject.h"
#include "export/FontsScreen.h"
#include "export/ObjectProgram.h"
#include "export/SpriteFiles.h"
#include "tables/TableFiles.h"

#include <gtest/gtest.h>
#include <random>
#include <set>

namespace zorp {
namespace {

using testing::modelWith;
using testing::spriteBytes;

TEST(ExportFormats, EveryNameFindsItsOwnFormatAndOnlyThose)
{
    std::set<ExportFormat> seen;
    for (const ExportFormatInfo& info : ExportFormatList()) {
        SCOPED_TRACE(info.name);
        ASSERT_EQ(FindExportFormat(info.name), &info);
        EXPECT_TRUE(seen.insert(info.format).second) << "one name per format";
    }
    EXPECT_EQ(seen.size(), 8u);
    for (const char* wrong : {"", "Bank", "object", "prg", "bank "})
        EXPECT_EQ(FindExportFormat(wrong), nullptr) << '"' << wrong << '"';
    EXPECT_STREQ(FindExportFormat("object-prg")->displayer, "disp.prg");
    EXPECT_STREQ(FindExportFormat("fonts-prg")->displayer, "fntdisp.prg");
    EXPECT_STREQ(FindExportFormat("table-prg")->displayer, "tbldisp.prg");
    EXPECT_EQ(FindExportFormat("poscol")->displayer, nullptr);
}

TEST(ExportFormats, SettingsReachTheWriters)
{
    const SpriteModel model = modelWith({{.slot = 3, .x = 4, .y = 5, .c64Color1 = 2, .data = spriteBytes(0x0F, 0x02)}}, 10, 20);
    ValueTable table;
    table.length = 3;
    table.values = {300, -1, 7};
    DisplayerImage image;
    image.fill(0x01);
    ExportSettings moved;
    ExportSettings onPicture;
    onPicture.moveToOrigin = false;
    onPicture.spriteOffset = 258;
    onPicture.spriteCount = 3;

    EXPECT_EQ(ExportBytes(ExportFormat::PosCol, model, table, moved, image).bytes, ObjectPositionsBytes(model, true));
    EXPECT_EQ(ExportBytes(ExportFormat::PosCol, model, table, onPicture, image).bytes, ObjectPositionsBytes(model, false));
    EXPECT_EQ(ExportBytes(ExportFormat::ObjectPrg, model, table, onPicture, image).bytes,
              ObjectProgramBytes(model, image, false));
    const std::vector<uint8_t> program = ExportBytes(ExportFormat::TablePrg, model, table, onPicture, image).bytes;
    EXPECT_EQ(program, TableProgramBytes(image, table, 258, 3));
    EXPECT_EQ(program[TableParamSpriteOffset], 2) << "258 keeps its low byte";
}

TEST(ExportFormats, FontsAreRefusedAsTheWindowRefusesThem)
{
    // 16 x 16 different 8 x 8 cells cannot all become characters
    std::vector<testing::StoredSprite> sprites;
    std::mt19937 random(3);
    for (int i = 0; i < 48; ++i) {
        SpriteData data{};
        for (int b = 0; b < 63; ++b)
            data[static_cast<size_t>(b)] = static_cast<uint8_t>(random());
        sprites.push_back({.slot = i, .x = (i % 8) * 24, .y = (i / 8) * 21, .c64Color1 = 6, .data = data});
    }
    SpriteModel busy = modelWith(sprites);
    busy.current().right = 8 * 24;
    busy.current().bottom = 6 * 21;
    ExportSettings settings;
    settings.fontsColour = 6;
    const DisplayerImage image{};
    try {
        ExportBytes(ExportFormat::FontsPrg, busy, ValueTable{}, settings, image);
        FAIL() << "too many characters went through";
    } catch (const ExportError& error) {
        EXPECT_NE(std::string(error.what()).find("different characters"), std::string::npos) << error.what();
    }
    settings.fontsColour = 16;
    EXPECT_THROW(ExportBytes(ExportFormat::FontsPrg, busy, ValueTable{}, settings, image), ExportError);

    const SpriteModel small = modelWith({{.slot = 0, .c64Color1 = 6, .data = spriteBytes(0xFF, 0x06)}});
    settings.fontsColour = 6;
    const ExportResult fonts = ExportBytes(ExportFormat::FontsPrg, small, ValueTable{}, settings, image);
    EXPECT_EQ(fonts.bytes.size(), FontsProgramSize);
    EXPECT_TRUE(fonts.notice.empty());
}

}  // namespace
}  // namespace zorp
