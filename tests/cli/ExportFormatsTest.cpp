/*
 * Checks that a name is looked up to a format record and that ExportBytes turns this record, a
 * session, options and a displayer image into the right bytes. Most expected bytes come from
 * calling the writer directly with the same model, so the tests pin down which settings reach it
 * and not the byte layout. Refusals must arrive as ExportError, in places with a given text. The
 * last test gathers a session's programs into a disk image with a notice of what was left out.
 */
#include "cli/ExportFormats.h"
#include "export/ExportInput.h"
#include "model/Convert.h"

#include "export/AnimationProgram.h"
#include "export/FontsScreen.h"
#include "export/Formats.h"
#include "export/ObjectProgram.h"
#include "export/SpriteFiles.h"
#include "export/StoredObject.h"
#include "export/TableFiles.h"

#include <gtest/gtest.h>
#include <random>
#include <set>
#include <stdexcept>

namespace zorp {
namespace {

using testing::modelWith;
using testing::spriteBytes;

// Throws on an unknown name, so a misspelling in a test is reported by that name instead of
// dereferencing null. A gtest ASSERT cannot do this here, because it returns void.
const ExportFormatInfo& format(const char* name)
{
    const ExportFormatInfo* info = FindExportFormat(name);
    if (info == nullptr)
        throw std::invalid_argument(name);
    return *info;
}

TEST(ExportFormats, EveryNameFindsItsOwnFormatAndEveryNamedExportIsListed)
{
    // Entries marked ByName share one enum value, so they are told apart by name and the rest by
    // enum value.
    std::set<ExportFormat> binary;
    std::set<std::string> named;
    for (const ExportFormatInfo& info : ExportFormatList()) {
        SCOPED_TRACE(info.name);
        // Compares addresses: the lookup must hand back the list's own element. Two entries with
        // one name would fail here, since the lookup can return only one of them.
        ASSERT_EQ(FindExportFormat(info.name), &info);
        if (info.format == ExportFormat::ByName)
            EXPECT_TRUE(named.insert(info.name).second) << "listed once";
        else
            EXPECT_TRUE(binary.insert(info.format).second) << "one name per format";
    }
    EXPECT_EQ(binary.size(), 11u);
    EXPECT_EQ(named, std::set<std::string>(ExportNames().begin(), ExportNames().end()));
    // Near misses in case, a shortened name and a trailing space show that the match is exact.
    for (const char* wrong : {"", "Bank", "object", "prg", "bank "})
        EXPECT_EQ(FindExportFormat(wrong), nullptr) << '"' << wrong << '"';
    EXPECT_STREQ(FindExportFormat("object-prg")->displayer, "disp.prg");
    EXPECT_STREQ(FindExportFormat("fonts-prg")->displayer, "fntdisp.prg");
    EXPECT_STREQ(FindExportFormat("table-prg")->displayer, "tbldisp.prg");
    EXPECT_STREQ(FindExportFormat("anim-prg")->displayer, "animdisp.prg");
    EXPECT_EQ(FindExportFormat("poscol")->displayer, nullptr);
}

// A fresh session whose current object holds the given stored sprites.
Session sessionWith(const std::vector<testing::StoredSprite>& sprites, int left = 0, int top = 0)
{
    Session session = NewSession();
    session.model = modelWith(sprites, left, top);
    return session;
}

TEST(ExportFormats, TheAnimationIsTheSessionsSequenceOrRefusedWithTheWindowsText)
{
    Session session = sessionWith({{.slot = 3, .x = 4, .y = 5, .c64Color1 = 2, .data = spriteBytes(0x0F, 0x02)}});
    DisplayerImage image;
    image.fill(0x01);
    EXPECT_THROW(ExportBytes(format("anim-prg"), session, {}, image), ExportError) << "no step";
    session.sequence.steps = {{0, 3}, {0, 200}};
    session.sequence.mode = PlaybackMode::PingPong;
    EXPECT_EQ(ExportBytes(format("anim-prg"), session, {}, image).bytes, AnimationProgramBytes(session.model, session.sequence, image));

    SpriteObject& object = session.model.current();
    // Nine is one more than the eight sprites the C64's video chip has. The count and the slot
    // list are set together so that the nine entries are all filled.
    object.slotCount = 9;
    for (int i = 0; i < 9; ++i)
        object.slotList[static_cast<size_t>(i)] = static_cast<uint8_t>(i);
    // EXPECT_THROW would not give access to the text, hence the try block; without ADD_FAILURE a
    // call that throws nothing would pass unnoticed.
    try {
        ExportBytes(format("anim-prg"), session, {}, image);
        ADD_FAILURE() << "a step of 9 sprites was made";
    } catch (const ExportError& error) {
        EXPECT_EQ(std::string(error.what()), AnimationRefusal(session.model, session.sequence));
    }
}

TEST(ExportFormats, TheSessionsSettingsReachTheWriters)
{
    Session session = sessionWith({{.slot = 3, .x = 4, .y = 5, .c64Color1 = 2, .data = spriteBytes(0x0F, 0x02)}}, 10, 20);
    ValueTable& table = session.tables[2];
    table.length = 3;
    // 300 and -1 do not fit in an unsigned byte, so the table comparisons below also cover
    // out-of-range values.
    table.values = {300, -1, 7};
    session.animation.fg_sprofs = "258";
    session.animation.fg_sprcnt = 3;
    DisplayerImage image;
    image.fill(0x01);
    const SpriteModel& model = session.model;

    // The second option is tried both ways, so a fixed value in its place shows up wherever the
    // two outputs differ.
    EXPECT_EQ(ExportBytes(format("poscol"), session, {0, true}, image).bytes, ObjectPositionsBytes(model, true));
    EXPECT_EQ(ExportBytes(format("poscol"), session, {0, false}, image).bytes, ObjectPositionsBytes(model, false));
    EXPECT_EQ(ExportBytes(format("object-prg"), session, {0, false}, image).bytes, ObjectProgramBytes(model, image, false));
    EXPECT_EQ(ExportBytes(format("table"), session, {2, true}, image).bytes, RawTableBytes(table));
    const std::vector<uint8_t> program = ExportBytes(format("table-prg"), session, {2, true}, image).bytes;
    // The first option, 2, picks tables[2]. The writer is given the full 258, and the byte checked
    // next is 258 - 256 = 2.
    EXPECT_EQ(program, TableProgramBytes(image, table, 258, 3));
    EXPECT_EQ(program[TableParamSpriteOffset], 2) << "258 keeps its low byte";

    // A parser that stops at the first non-digit would read this as 3; the whole text has to be a
    // number.
    session.animation.fg_sprofs = "3x";
    EXPECT_THROW(ExportBytes(format("table-prg"), session, {2, true}, image), ExportError);
}

TEST(ExportFormats, TheSelectedTableIsTheOneTheTableBoxNames)
{
    Session session = NewSession();
    // Labels count from 1 and indexes from 0, so "Table 6" gives 5, and -1 means no table. Case is
    // ignored, but a trailing space is not.
    const std::vector<std::pair<std::string, int>> rows = {
        {"Table 1", 0}, {"Table 6", 5}, {"Table 7", -1}, {"table 2", 1}, {"Table 2 ", -1}, {"", -1}};
    for (const auto& [text, index] : rows) {
        session.tableFields.fg_seltab = text;
        EXPECT_EQ(SelectedTableIndex(session), index) << '"' << text << '"';
    }
}

TEST(ExportFormats, FontsAreRefusedAsTheWindowRefusesThem)
{
    // 8 x 6 sprites of random pixels need far more than 255 characters
    std::vector<testing::StoredSprite> sprites;
    // The fixed seed gives the same pixels on every run, so the refusal does not depend on luck.
    std::mt19937 random(3);
    for (int i = 0; i < 48; ++i) {
        SpriteData data{};
        for (int b = 0; b < 63; ++b)
            data[static_cast<size_t>(b)] = static_cast<uint8_t>(random());
        // Places the sprites edge to edge: number 9 lands at x 24, y 21. The grid is 192 x 126
        // pixels, which holds 24 x 15 = 360 whole 8 x 8 cells, well above 255.
        sprites.push_back({.slot = i, .x = (i % 8) * 24, .y = (i / 8) * 21, .c64Color1 = 6, .data = data});
    }
    Session busy = sessionWith(sprites);
    busy.model.current().right = 8 * 24;
    busy.model.current().bottom = 6 * 21;
    busy.browser.ob_ecol = "6";
    const DisplayerImage image{};
    try {
        ExportBytes(format("fonts-prg"), busy, {}, image);
        // FAIL leaves the test at once, so the checks on the small session below do not run after
        // it.
        FAIL() << "too many characters went through";
    } catch (const ExportError& error) {
        EXPECT_NE(std::string(error.what()).find("different characters"), std::string::npos) << error.what();
    }

    Session small = sessionWith({{.slot = 0, .c64Color1 = 6, .data = spriteBytes(0xFF, 0x06)}});
    small.browser.ob_ecol = "6";
    const ExportResult fonts = ExportBytes(format("fonts-prg"), small, {}, image);
    EXPECT_EQ(fonts.bytes.size(), FontsProgramSize);
    EXPECT_TRUE(fonts.notice.empty());

    // A project opens with the fonts panel closed: the command takes the colour the panel opens on (the first
    // stored sprite's), whatever the box last held; only an open panel takes the box, which must hold a C64 colour.
    const struct {
        const char* box;
        bool colour;
    } boxes[] = {{"0", true}, {"2", true}, {"16", false}, {"-1", false}, {"x", false}};
    for (const auto& row : boxes) {
        SCOPED_TRACE(row.box);
        small.browser.ob_ecol = row.box;
        // The reference bytes were made while the box held "6", so equal bytes show that its text
        // has no effect here.
        EXPECT_EQ(ExportBytes(format("fonts-prg"), small, {}, image).bytes, fonts.bytes);
        EXPECT_EQ(ExportBytes(format("acme-fonts"), small, {}, image).bytes,
                  ExportBytes(format("acme-fonts"), sessionWith({{.slot = 0, .c64Color1 = 6, .data = spriteBytes(0xFF, 0x06)}}), {}, image).bytes);
        EXPECT_EQ(FontsColour(small, false), 6);
        // std::stoi is reached only for rows with a valid colour, 0 to 15; "16" and "-1" lie just
        // outside that range.
        if (row.colour)
            EXPECT_EQ(FontsColour(small, true), std::stoi(row.box));
        else
            EXPECT_THROW(FontsColour(small, true), ConvertError);
    }
}

TEST(ExportFormats, TheDiskHoldsEveryProgramTheWorkCanMakeAndNamesWhatIsLeftOut)
{
    // a displayer per file, told apart by its first byte
    const auto displayer = [](const char* name) {
        DisplayerImage image;
        // The fill value is the length of the name: 8 for "disp.prg", 12 for "animdisp.prg".
        image.fill(static_cast<uint8_t>(std::string(name).size()));
        return image;
    };
    Session empty = NewSession();
    for (ValueTable& table : empty.tables)
        table.length = 0;
    EXPECT_THROW(AllProgramsDisk(empty, {}, "empty", displayer), ExportError) << "nothing stored, no table";

    Session session = sessionWith({{.slot = 3, .x = 4, .y = 5, .c64Color1 = 2, .data = spriteBytes(0x0F, 0x02)}});
    // Starts from the tables emptied above, so the one given a length below is the only table with
    // content.
    session.tables = empty.tables;
    session.model.current().name = "Hero";
    session.animation.fg_sprofs = "x";  // the table's program cannot be made: left out, named
    session.tables[4].length = 2;
    session.sequence.steps = {{0, 3}};
    const DiskPrograms programs = RunnablePrograms(session, {}, displayer);
    std::vector<std::string> names;
    for (const DiskFile& file : programs.files)
        names.push_back(file.name);
    // The order matters as well: the byte comparisons below pick files 0 and 2 by position.
    EXPECT_EQ(names, (std::vector<std::string>{"Hero", "Hero fonts", "animation"}));
    EXPECT_EQ(programs.files[0].bytes, ObjectProgramBytes(session.model, displayer("disp.prg"), false));
    EXPECT_EQ(programs.files[2].bytes, AnimationProgramBytes(session.model, session.sequence, displayer("animdisp.prg")));
    ASSERT_EQ(programs.leftOut.size(), 1u);
    // rfind with position 0 is a starts-with test. The text counts tables from 1, so tables[4] is
    // reported as table 5.
    EXPECT_EQ(programs.leftOut[0].rfind("table 5: ", 0), 0u) << programs.leftOut[0];

    const ExportResult disk = AllProgramsDisk(session, {}, "work", displayer);
    EXPECT_EQ(disk.bytes, MakeDiskImage("work", programs.files).image);
    EXPECT_EQ(disk.notice, "left out " + programs.leftOut[0]);
}

}  // namespace
}  // namespace zorp
