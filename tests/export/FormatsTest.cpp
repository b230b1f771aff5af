// Every export name gives what its menu entry writes; missing input and refusals come back as errors.
#include "export/Formats.h"

#include "export/AsmSource.h"
#include "export/Assemble.h"
#include "export/BasicProgram.h"
#include "export/StoredObject.h"

#include <gtest/gtest.h>

namespace zorp {
namespace {

using testing::modelWith;
using testing::spriteBytes;

std::string text(const FormatOutput& output) { return std::string(output.bytes.begin(), output.bytes.end()); }

TEST(Formats, EveryNameGivesItsExport)
{
    const SpriteModel model = modelWith({{0, 0, 0, 1, 0, 0, 0, spriteBytes(0x18, 0x01)}, {1, 24, 0, 2, 3, 4, 1, spriteBytes(0x66, 0x82)}});
    ValueTable table;
    table.length = 4;
    FormatInput input;
    input.model = &model;
    input.table = &table;
    input.tableNumber = 2;
    input.view.scale = 2;
    EXPECT_EQ(ExportNames().size(), 16u);
    for (const std::string& name : ExportNames()) {
        SCOPED_TRACE(name);
        const FormatOutput output = ExportByName(name, input);
        ASSERT_TRUE(output.ok()) << output.error;
        EXPECT_EQ(output.isPicture, name.rfind("png-", 0) == 0);
        EXPECT_TRUE(output.isPicture ? !output.picture.argb.empty() : !output.bytes.empty());
    }
    EXPECT_EQ(text(ExportByName("kickass", input)), ObjectSource(model, Assembler::KickAss, true));
    EXPECT_EQ(text(ExportByName("ca65-table", input)), TableSource(table, 2, Assembler::Ca65));
    EXPECT_EQ(ExportByName("basic", input).bytes, BasicProgramBytes(BasicProgramLines(model, true)));
    EXPECT_EQ(ExportByName("png-sheet", input).picture.width, 2 * (2 * 24 + 1));
    // the fonts source is the fonts export's conversion: it assembles to its charset and screen
    const testing::Assembled fonts = testing::assemble(Assembler::Acme, text(ExportByName("acme-fonts", input)));
    ASSERT_TRUE(fonts.ok) << fonts.log;
    EXPECT_EQ(fonts.bytes, ConvertObjectFonts(model, true, 1).charsetAndScreen());
}

TEST(Formats, MissingInputAndRefusalsAreErrors)
{
    const SpriteModel empty = modelWith({});
    FormatInput input;
    input.model = &empty;
    const struct {
        const char* name;
        int scale;
        const char* error;
    } rows[] = {
        {"acme-table", 1, "No value table is selected."},
        {"basic", 1, "has no stored sprites"},
        {"png-sheet", 1, "has no stored sprites"},
        {"png-view", 3, "1x, 2x or 4x"},
        {"tass", 1, "Unknown export format \"tass\"."},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        input.view.scale = row.scale;
        const FormatOutput output = ExportByName(row.name, input);
        EXPECT_NE(output.error.find(row.error), std::string::npos) << output.error;
    }
}

}  // namespace
}  // namespace zorp
