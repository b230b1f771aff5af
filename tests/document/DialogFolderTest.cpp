/*
 * Checks that DialogStartFolder picks the first folder that exists out of three candidates, asked
 * in the order project, last used, start. One table test creates three real folders and one path
 * that stays uncreated, runs each row against them and deletes the whole tree at the end.
 */
#include "document/DialogFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace zorp;

TEST(DialogFolder, TheFirstFolderThatExistsWins)
{
    namespace fs = std::filesystem;
    const fs::path base = fs::temp_directory_path() / ("zorp-dialog-folder-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
    fs::create_directories(base / "project");
    fs::create_directories(base / "last");
    fs::create_directories(base / "start");
    const std::string project = (base / "project").string(), last = (base / "last").string(), start = (base / "start").string();
    // Not created, so it plays a folder that was removed after it had been remembered.
    const std::string gone = (base / "gone").string();
    const struct {
        const char* name;
        std::string project, last, start, expected;
    } rows[] = {
        {"the project's folder first", project, last, start, project},
        {"no project: the last used", "", last, start, last},
        {"nothing used yet: the start folder", "", "", start, start},
        {"a removed project folder is passed over", gone, last, start, last},
        {"a removed last folder is passed over", "", gone, start, start},
        {"nothing there: no folder", gone, "", gone, ""},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // EXPECT rather than ASSERT: a failing row lets the others run and still reaches the
        // clean-up below.
        EXPECT_EQ(DialogStartFolder(row.project, row.last, row.start), row.expected);
    }
    fs::remove_all(base);
}
