#include "export/ExportInput.h"

#include <gtest/gtest.h>

namespace zorp {
namespace {

TEST(ExportInput, ATableOutsideTheSixIsNoTable)
{
    const Session session = NewSession();
    const std::vector<std::pair<int, const ValueTable*>> rows = {
        {-1, nullptr}, {0, &session.tables[0]}, {5, &session.tables[5]}, {6, nullptr}};
    for (const auto& [table, expected] : rows) {
        SCOPED_TRACE(table);
        ExportChoice choice;
        choice.table = table;
        const FormatInput input = SessionExportInput(session, choice);
        EXPECT_EQ(input.table, expected);
        if (expected == nullptr) {
            EXPECT_EQ(ExportByName("acme-table", input).error, "No value table is selected.");
        }
    }
}

TEST(ExportInput, ABackgroundThatIsNoC64ColourIsWhite)
{
    Session session = NewSession();
    for (const auto& [chosen, used] : std::vector<std::pair<int, int>>{{0, 0}, {15, 15}, {16, 1}, {-1, 1}}) {
        SCOPED_TRACE(chosen);
        session.browser.ed_bkcol = chosen;
        const FormatInput input = SessionExportInput(session, ExportChoice{});
        EXPECT_EQ(input.view.background, used);
        EXPECT_EQ(input.sheetBackground, used);
    }
}

}  // namespace
}  // namespace zorp
