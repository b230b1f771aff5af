// The project file: a rich session comes back equal and writes the same text again; bad documents are refused.
#include "document/ProjectFile.h"

#include "designer/SpriteMatrix.h"
#include "model/Frames.h"
#include "tests/document/ProjectFixture.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>
#include <functional>
#include <limits>

namespace zorp {
namespace {

using Json = nlohmann::ordered_json;

// Two checks in one: the session read back must equal the original, and writing it again must give
// the identical text. The second one also catches an order or a number format that changes from
// one save to the next.
TEST(ProjectFile, RichSessionComesBackEqualAndWritesTheSameText)
{
    const Session session = RichSession();
    const std::string text = WriteProject(session, TestPngCoder());
    const Session reopened = ReadProject(text, TestPngCoder());
    EXPECT_TRUE(reopened == session);
    EXPECT_EQ(WriteProject(reopened, TestPngCoder()), text);
}

TEST(ProjectFile, NewSessionComesBackEqual)
{
    const Session session = NewSession();
    const Session reopened = ReadProject(WriteProject(session, TestPngCoder()), TestPngCoder());
    EXPECT_TRUE(reopened == session);
}

TEST(ProjectFile, FramesAtTheFarEndOfTheLargestPictureComeBack)
{
    Session session = NewSession();
    session.picture = Picture(4096, 4096, std::vector<uint32_t>(size_t{4096} * 4096, 0x00123456u));
    SpriteModel& model = session.model;
    // A sprite is 24 x 21 pixels, so 4072 + 24 and 4075 + 21 both give 4096: the frame ends
    // exactly at the last column and row. A limit on coordinates that is too tight by one would
    // refuse it.
    const int corner = CreateSprite(model, 4072, 4075, FrameDefaults{});
    const int bottomLeft = CreateSprite(model, 0, 4075, FrameDefaults{});
    model.state.selectedFrame = corner;
    const Session reopened = ReadProject(WriteProject(session, TestPngCoder()), TestPngCoder());
    EXPECT_TRUE(reopened == session);
    EXPECT_EQ(reopened.model.frame(corner).x, 4072);
    EXPECT_EQ(reopened.model.frame(corner).y, 4075);
    EXPECT_EQ(reopened.model.frame(bottomLeft).y, 4075);
}

TEST(ProjectFile, AMatrixReachingPastThePictureComesBack)
{
    // "Create Sprite Matrix" with 1 row of 250 touching frames on a small picture: the last one at x 5976.
    Session session = NewSession();
    MatrixSettings settings;
    settings.rows = 1;
    settings.columns = 250;
    settings.x0 = 0;
    settings.y0 = 0;
    // The frames touch, each 24 pixels wide, so number 249 starts at 249 * 24 = 5976, far to the
    // right of the picture. Coordinates must therefore not be checked against the picture's size
    // when a project is read.
    CreateMatrix(session.model, session.picture.view(), settings, MatrixOffsets{}, FrameDefaults{});
    ASSERT_EQ(session.model.current().frameCount, 250);
    // Makes sure the matrix really reaches past the largest picture width; otherwise the
    // comparison below would prove nothing about it.
    ASSERT_GT(session.model.frame(249).x, 4096);
    const Session reopened = ReadProject(WriteProject(session, TestPngCoder()), TestPngCoder());
    EXPECT_TRUE(reopened == session);
}

TEST(ProjectFile, XLimitsAtTheEdgeOfTheFloatRangeComeBack)
{
    Session session = NewSession();
    // The largest finite floats, about 3.4028e38, must survive the way through decimal text to the
    // last bit; -3.4e38 lies just inside the same range.
    session.tables[2].xmin = -std::numeric_limits<float>::max();
    session.tables[2].xmax = std::numeric_limits<float>::max();
    session.plot.var_xMin = -3.4e38;
    const Session reopened = ReadProject(WriteProject(session, TestPngCoder()), TestPngCoder());
    EXPECT_EQ(reopened.tables[2].xmin, session.tables[2].xmin);
    EXPECT_EQ(reopened.tables[2].xmax, session.tables[2].xmax);
    EXPECT_EQ(reopened.plot.var_xMin, session.plot.var_xMin);
}

TEST(ProjectFile, SlotBytesAreWrittenAsHex)
{
    Session session = NewSession();
    session.model.slot(0).data[0] = 0xAB;
    session.model.slot(0).data[63] = 0x81;
    const std::string text = WriteProject(session, TestPngCoder());
    // 64 bytes make 128 digits: "ab", 62 zero bytes as 124 zeros, then "81". The quotes in the
    // search pin down the whole string, and the digits are lower case.
    EXPECT_NE(text.find("\"ab" + std::string(124, '0') + "81\""), std::string::npos);
}

// The document of a rich session, changed by `edit`.
std::string Modified(const std::function<void(Json&)>& edit)
{
    // Goes through the parsed document, for changes that a text replacement cannot express, such
    // as removing a list entry. dump() writes without indentation, so the result no longer has the
    // layout that Edited() searches for.
    Json document = Json::parse(WriteProject(RichSession(), TestPngCoder()));
    edit(document);
    return document.dump();
}

// Replaces the first occurrence of `from` in the document of a rich session.
std::string Edited(const std::string& from, const std::string& to)
{
    std::string text = WriteProject(RichSession(), TestPngCoder());
    const size_t at = text.find(from);
    // ASSERT cannot be used in a function that returns a value. The failure is only reported here,
    // and the check below keeps replace() from throwing on npos.
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos)
        text.replace(at, from.size(), to);
    return text;
}

TEST(ProjectFile, RefusesBadDocumentsNamingWhatIsWrong)
{
    const std::string good = WriteProject(RichSession(), TestPngCoder());
    // The message is searched for as a part of the error text, so a row can give just the piece
    // that identifies its error, often the entry's path, the value found and the range allowed.
    struct Row {
        const char* name;
        std::string text;
        const char* message;  // a part of the error text
    };
    // Each row spoils one thing in a document that is otherwise good, so the error can have only
    // that cause. Renaming "freeSlots" makes an entry both missing and unknown, and the missing
    // one is what gets reported. A number such as 1e39 still fits a double and passes the JSON
    // parser, so the check against the float range has to catch it, while 16777e800 already fails
    // in the parser.
    const std::vector<Row> rows = {
        {"empty file", "", "not a valid JSON document"},
        {"not JSON", "hello", "not a valid JSON document"},
        {"a number beyond a double", Edited("\"version\": 1", "\"version\": 16777e800"), "not a valid JSON document"},
        {"cut off", good.substr(0, good.size() / 2), "not a valid JSON document"},
        {"number beyond a double", "{\"format\": 15e64242}", "not a valid JSON document (number overflow"},
        {"other JSON", "{\"a\": 1}", "not a ZORP project"},
        {"number beyond any number type", Edited("\"x\": 0", "\"x\": 6E003928"), "number overflow"},
        {"a list", "[1, 2]", "not a ZORP project"},
        {"newer version", Edited("\"version\": 1", "\"version\": 2"), "newer ZORP"},
        {"version a text", Edited("\"version\": 1", "\"version\": \"1\""), "version"},
        {"frame colour out of range", Edited("\"c64Color1\": 5", "\"c64Color1\": 16"), "c64Color1: 16 is out of range 0..15"},
        {"frame beyond the coordinate range", Edited("\"x\": 0", "\"x\": 16777217"), "x: 16777217 is out of range -16777216..16777216"},
        {"frame layer not a number", Edited("\"layer\": 3", "\"layer\": \"3\""), "expected a whole number"},
        {"unknown entry", Edited("\"format\"", "\"colour\": 1,\n\"format\""), "unknown entry \"colour\""},
        {"missing entry", Edited("\"freeSlots\"", "\"freeSlotz\""), "missing entry \"freeSlots\""},
        {"short slot bytes", Edited("\"data\": \"", "\"data\": \"0"), "hexadecimal digits"},
        {"bad hex digit", Edited("\"data\": \"0", "\"data\": \"g"), "not a hexadecimal digit"},
        {"too many frames", Edited("\"frameCount\": 9", "\"frameCount\": 251"), "frameCount: 251 is out of range"},
        {"current object missing", Edited("\"currentObject\": 1", "\"currentObject\": 5"), "does not exist"},
        {"bad base64", Edited("\"png\": \"", "\"png\": \"*"), "not valid base64"},
        {"picture size differs", Edited("\"width\": 5", "\"width\": 6"), "not 6 x 3"},
        {"palette too short", Edited("\"palette\": [\n\t\t\t0,", "\"palette\": [\n"), "expected 16 entries"},
        {"table too long", Edited("\"length\": 256", "\"length\": 1025"), "out of range 0..1024"},
        {"step of no object", Edited("\"object\": 1", "\"object\": 2"), "steps[1].object: object 2 does not exist (2 objects)"},
        // X limits as typed ones: finite, within the 32-bit float range
        {"table X limit infinite", Modified([](Json& d) { d["tables"][2]["xmin"] = "inf"; }), "tables[2].xmin: expected a number"},
        {"table X limit not a number", Modified([](Json& d) { d["tables"][0]["xmax"] = "nan"; }), "expected a number"},
        {"table X limit beyond a float", Modified([](Json& d) { d["tables"][1]["xmax"] = 1e39; }),
         "xmax: number beyond the range of a 32-bit float"},
        {"plot X limit beyond a float", Modified([](Json& d) { d["plot"]["var_xMin"] = -1e308; }),
         "var_xMin: number beyond the range of a 32-bit float"},
        {"step delay 0", Edited("\"delay\": 7", "\"delay\": 0"), "delay: 0 is out of range 1..255"},
        {"speed too high", Edited("\"speedPercent\": 400", "\"speedPercent\": 5000"), "out of range 10..1000"},
        {"scale 9", Edited("\"scale\": 2", "\"scale\": 9"), "scale: 9 is out of range 1..8"},
        {"other object's frames not its count",
         Modified([](Json& d) { d["sprites"]["otherFrames"][0].push_back(d["sprites"]["otherFrames"][0][0]); }),
         "otherFrames[0]: expected 15 frames, found 16"},
        {"frames kept for the current object",
         Modified([](Json& d) { d["sprites"]["otherFrames"][1].push_back(d["sprites"]["otherFrames"][0][0]); }),
         "otherFrames[1]: expected 0 frames, found 1"},
        {"dither out of range", Edited("\"dither\": 2", "\"dither\": 5"), "pictureSettings.options.dither: 5 is out of range 0..4"},
        {"background beyond a PC colour", Edited("\"colour\": 1193046", "\"colour\": 16777216"), "out of range 0..16777215"},
        {"an entry given twice", Edited("\"freeSlots\"", "\"freeSlots\": 1, \"freeSlots\""),
         "sprites: entry \"freeSlots\" is given twice"},
        {"the format given twice", Edited("\"format\"", "\"format\": \"x\", \"format\""), "entry \"format\" is given twice"},
        {"a name longer than a text box holds", Edited("\"name\": \"", "\"name\": \"" + std::string(40000, 'n')),
         "name: a text of 40"},
        {"a picture larger than ZORP holds",
         Modified([](Json& d) {
             // Only the stated size changes and the PNG data stays as it was. The message expected
             // is the one about the 4096 limit, not the one about differing sizes, so the limit
             // must be checked first.
             d["picture"]["width"] = 6000;
             d["picture"]["height"] = 6000;
         }),
         "picture: the picture is 6000 x 6000 pixels, larger than the 4096 x 4096 ZORP can hold"},
        {"not ten lists of other frames", Modified([](Json& d) { d["sprites"]["otherFrames"].erase(9); }), "expected 10 entries"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        try {
            // The session returned is of no interest: a bad document must leave by a ProjectError.
            // An exception of another type is not caught here and fails the test.
            ReadProject(row.text, TestPngCoder());
            // Reached only when nothing was thrown, which means the bad document was taken as
            // good.
            ADD_FAILURE() << "accepted";
        } catch (const ProjectError& error) {
            EXPECT_NE(std::string(error.what()).find(row.message), std::string::npos) << error.what();
        }
    }
}

TEST(ProjectFile, EveryObjectKeepsItsFramesAndTheSequenceComesBack)
{
    const Session session = RichSession();
    const Session reopened = ReadProject(WriteProject(session, TestPngCoder()), TestPngCoder());
    // Asserted because frame 10 is looked up just below. Object 1 is the current one, so the
    // frames of object 0 are kept in otherFrames[0].
    ASSERT_EQ(reopened.model.otherFrames[0].size(), 15u);
    EXPECT_TRUE(reopened.model.otherFrames[0] == session.model.otherFrames[0]);
    EXPECT_EQ(reopened.model.otherFrames[0][10].c64Color1, 5);
    EXPECT_TRUE(reopened.sequence == session.sequence);
}

// A document written before several objects and the Animation page has neither entry: it opens with one object's
// frames and no sequence.
TEST(ProjectFile, DocumentWithoutTheObjectFramesAndTheSequenceOpens)
{
    Session session = NewSession();
    // Some value that differs from a new session, so that the comparison shows the frames were
    // read and not merely left at their defaults.
    session.model.frame(3).c64Color1 = 9;
    Json document = Json::parse(WriteProject(session, TestPngCoder()));
    // Both entries have to be optional when reading: if either were required, these older
    // documents would be refused as having a missing entry.
    document["sprites"].erase("otherFrames");
    document.erase("animationSequence");
    const Session reopened = ReadProject(document.dump(), TestPngCoder());
    EXPECT_TRUE(reopened == session);
}

TEST(ProjectFile, PictureSettingsAreWrittenOnlyOnceUsed)
{
    // Work that never reduced the picture nor picked a background writes the file it always did, and a file
    // without the entry opens with the start settings.
    Session session = RichSession();
    // Set back to the start values, which is the condition for leaving the entry out of the text
    // altogether.
    session.pictureSettings = PictureSettings{};
    const std::string text = WriteProject(session, TestPngCoder());
    EXPECT_EQ(text.find("pictureSettings"), std::string::npos);
    EXPECT_TRUE(ReadProject(text, TestPngCoder()) == session);

    // `chosen` alone must cause the entry to be written. A test for a colour other than 0 would
    // lose the choice of black.
    session.pictureSettings.background = {true, 0};  // black picked: not the start value though all zero
    const Session reopened = ReadProject(WriteProject(session, TestPngCoder()), TestPngCoder());
    EXPECT_TRUE(reopened.pictureSettings.background.chosen);
    EXPECT_FALSE(reopened.pictureSettings.reduced);
}

TEST(ProjectFile, WithoutADecoderThePicturesAreCheckedButNotDecoded)
{
    PngCoder headerOnly = TestPngCoder();
    // The other functions of the coder stay in place; only the step from PNG to pixels is taken
    // away.
    headerOnly.decode = nullptr;
    const Session session = RichSession();
    const std::string text = WriteProject(session, TestPngCoder());
    Session read = ReadProject(text, headerOnly);
    // A caller without a decoder gets null pictures, not an error, for all three places where a
    // session holds one.
    EXPECT_TRUE(read.picture.isNull());
    EXPECT_TRUE(read.editorBackground.isNull());
    EXPECT_TRUE(read.animationBackground.isNull());
    // The pictures are put back by hand so that one comparison of whole sessions can cover
    // everything else that was read.
    read.picture = session.picture;
    read.editorBackground = session.editorBackground;
    read.animationBackground = session.animationBackground;
    EXPECT_TRUE(read == session) << "everything else is read";

    const std::string wrongSize = std::string(text).replace(text.find("\"width\": 5"), 11, "\"width\": 6");
    EXPECT_THROW(ReadProject(wrongSize, headerOnly), ProjectError);
}

// What is not a regular file is refused before any byte is read: a FIFO without blocking, a folder as a folder.
TEST(ProjectFile, OnlyARegularFileOfBoundedSizeIsRead)
{
    // A writable array, because mkdtemp() replaces the six X in place with the name it has chosen.
    char pattern[] = "/tmp/zorp-open-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    const std::string folder = pattern;
    // Opening a FIFO for reading normally waits until someone writes to it. Nobody does here, so
    // code that simply opened it would hang the test instead of failing it.
    ASSERT_EQ(::mkfifo((folder + "/f.zorp").c_str(), 0600), 0);
    {
        // Creates an empty file and closes it at once, since truncate() below needs one that
        // exists.
        std::ofstream huge(folder + "/huge.zorp");
    }
    // One byte above the limit, the smallest size that must be refused.
    ASSERT_EQ(::truncate((folder + "/huge.zorp").c_str(), MaxProjectFileBytes + 1), 0);  // sparse: no disk used
    struct Row {
        std::string path;
        std::string message;
    };
    const Row rows[] = {
        {folder, "\"" + folder + "\" is a folder"},
        {folder + "/f.zorp", "\"" + folder + "/f.zorp\" is not a regular file"},
        {folder + "/huge.zorp", "\"" + folder + "/huge.zorp\" is larger than the 512 MB a project file may have"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.path);
        try {
            OpenProject(row.path, TestPngCoder());
            ADD_FAILURE() << "opened";
        } catch (const ProjectError& error) {
            // Compared as a whole, unlike the rows for bad documents: here the message is short
            // and has to name the path exactly.
            EXPECT_EQ(std::string(error.what()), row.message);
        }
    }
    std::filesystem::remove_all(folder);
}

TEST(ProjectFile, OpeningAMissingFileNamesIt)
{
    try {
        // The folder is missing as well as the file; the error must still carry the full path that
        // was asked for.
        OpenProject("/nonexistent/folder/work.zorp", TestPngCoder());
        ADD_FAILURE() << "opened";
    } catch (const ProjectError& error) {
        EXPECT_NE(std::string(error.what()).find("/nonexistent/folder/work.zorp"), std::string::npos);
    }
}

TEST(Base64, RoundTripsEveryLengthAndRefusesBadText)
{
    std::vector<uint8_t> bytes;
    // Round n checks n bytes, from none to 39, before another byte is added. That covers each
    // remainder by 3 and with it each form of padding.
    for (int n = 0; n < 40; ++n) {
        SCOPED_TRACE(n);
        const std::string text = EncodeBase64(bytes);
        EXPECT_EQ(DecodeBase64(text), bytes);
        // The cast keeps the low 8 bits, so the values jump about instead of counting up: n = 6
        // gives 233, n = 7 gives 270 - 256 = 14.
        bytes.push_back(static_cast<uint8_t>(n * 37 + 11));
    }
    // Three bytes fill four digits without padding; a single byte needs two digits and two '='.
    EXPECT_EQ(EncodeBase64({'M', 'a', 'n'}), "TWFu");
    EXPECT_EQ(EncodeBase64({'M'}), "TQ==");
    // In turn: a length that is no multiple of 4, padding before a digit, a lone digit with too
    // few bits for a byte, padding in the middle, leftover bits that are not zero, and white space
    // twice. "TR==" would give the same byte as "TQ==", but R is 010001 and its last four bits
    // belong to no byte, so one byte string has just one accepted text.
    for (const char* bad : {"TWF", "TW=u", "T===", "TQ=A", "TR==", "TWF\n", "TW u"})
        EXPECT_FALSE(DecodeBase64(bad).has_value()) << bad;
}

}  // namespace
}  // namespace zorp
