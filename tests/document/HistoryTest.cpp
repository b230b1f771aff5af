/*
 * Drives History directly, without a Document around it. A test changes a Session in place and
 * calls record(), which compares it with the last known state and keeps the difference as a named
 * step; undo() and redo() then write back into the same Session. Since the history is handed the
 * session on each call, the tests copy whole sessions beforehand and compare them for equality
 * afterwards. Other tests cover the saved marker, the limits on steps and memory, and the
 * selection, which makes no step of its own.
 */
#include "document/History.h"
#include "model/Frames.h"
#include "model/Store.h"
#include "tests/document/ProjectFixture.h"

#include <gtest/gtest.h>
#include <functional>

namespace zorp {
namespace {

struct Edit {
    const char* name;
    std::function<void(Session&)> apply;
};

// Changes of every kind a page makes: one field, a few entries of a big table, whole tables, pictures.
const std::vector<Edit>& Edits()
{
    // Built once and shared by the tests that walk through it. The entries work on whatever
    // session they are given, so they can be applied repeatedly and in sequence.
    static const std::vector<Edit> edits = {
        {"Move sprite 3", [](Session& s) { s.model.frame(3).x += 17; }},
        {"Delete ALL Sprites", [](Session& s) { DelAllSprites(s.model); }},
        {"Store Object", [](Session& s) { CopyObject(s.model, s.picture.view(), StoreSettings{}); }},
        {"Draw pixels", [](Session& s) { s.model.slot(2).data[5] ^= 0x81; }},
        {"Generate table", [](Session& s) {
             // Writes each value of the table, so the step has to hold a wide change as exactly as
             // the single fields of the other entries.
             for (size_t i = 0; i < s.tables[2].values.size(); ++i)
                 s.tables[2].values[i] = static_cast<int32_t>(i * 3);
             s.tables[2].length = 1024;
         }},
        {"Paste Bitmap from Clipboard", [](Session& s) { s.picture = TestPicture(40, 30, 99); }},
        {"Load background bitmap", [](Session& s) { s.editorBackground = TestPicture(8, 8, 1); }},
        {"Object name", [](Session& s) { s.model.current().name = "A much longer object name than fits in place"; }},
        {"Formula", [](Session& s) { s.plot.fg_cbquot = "cos(x)*x"; }},
        {"Layer visibility", [](Session& s) { s.model.layers.visible[5] = !s.model.layers.visible[5]; }},
    };
    return edits;
}

TEST(History, UndoAndRedoRestoreEachKindOfChangeExactly)
{
    for (const Edit& edit : Edits()) {
        SCOPED_TRACE(edit.name);
        Session session = RichSession();
        // The session passed here is the baseline: the first record() compares against it, so the
        // history must be built before the edit is applied.
        History history(session);
        const Session before = session;
        edit.apply(session);
        const Session after = session;
        ASSERT_TRUE(history.record(session, edit.name));
        EXPECT_EQ(history.undoName(), edit.name);

        ASSERT_TRUE(history.undo(session));
        EXPECT_TRUE(session == before);
        EXPECT_EQ(history.redoName(), edit.name);
        ASSERT_TRUE(history.redo(session));
        EXPECT_TRUE(session == after);
        // With its only step redone, the history is at its end again and offers nothing further.
        EXPECT_FALSE(history.canRedo());
    }
}

TEST(History, UndoAllThenRedoAllWalksBackToTheStartAndForwardToTheEnd)
{
    Session session = RichSession();
    History history(session);
    // states[0] is the start and states[i] the session after step i, which gives both loops below
    // their expected value by index.
    std::vector<Session> states = {session};
    for (int round = 0; round < 3; ++round)
        for (const Edit& edit : Edits()) {
            edit.apply(session);
            // In later rounds an edit may change nothing: "Generate table" writes the same values
            // again. record() then returns false and no state is added, so states and steps stay
            // in line.
            if (history.record(session, edit.name))
                states.push_back(session);
        }
    // Ends at i = 1, which restores states[0]; stopping at 0 also keeps the unsigned index from
    // wrapping round.
    for (size_t i = states.size() - 1; i > 0; --i) {
        ASSERT_TRUE(history.undo(session));
        ASSERT_TRUE(session == states[i - 1]) << "after undoing step " << i;
    }
    EXPECT_FALSE(history.undo(session));
    for (size_t i = 1; i < states.size(); ++i) {
        ASSERT_TRUE(history.redo(session));
        ASSERT_TRUE(session == states[i]) << "after redoing step " << i;
    }
}

TEST(History, NothingChangedRecordsNoStepAndANewStepDropsTheRedoSteps)
{
    Session session = NewSession();
    History history(session);
    EXPECT_FALSE(history.record(session, "Nothing"));
    EXPECT_FALSE(history.canUndo());

    session.model.frame(0).x = 5;
    history.record(session, "First");
    session.model.frame(0).x = 6;
    history.record(session, "Second");
    history.undo(session);
    // x went 0, 5, 6 and back to 5 by the undo. The new step on frame 1 replaces "Second" as the
    // way forward, so undoing "Other" leaves x at 5 with "First" next.
    session.model.frame(1).y = 9;
    history.record(session, "Other");
    EXPECT_FALSE(history.canRedo());
    EXPECT_EQ(history.undoName(), "Other");
    history.undo(session);
    EXPECT_EQ(session.model.frame(0).x, 5);
    EXPECT_EQ(history.undoName(), "First");
}

TEST(History, SavedMarkerFollowsUndoAndRedo)
{
    Session session = NewSession();
    History history(session);
    EXPECT_TRUE(history.isSaved(session));
    session.model.frame(0).x = 5;
    EXPECT_FALSE(history.isSaved(session));  // unrecorded work counts as unsaved too
    history.record(session, "Move sprite 0");
    // Takes no session: it marks the position reached by the last recorded step, which is why
    // record() comes first.
    history.markSaved();
    EXPECT_TRUE(history.isSaved(session));
    session.model.frame(0).x = 7;
    history.record(session, "Move sprite 0");
    EXPECT_FALSE(history.isSaved(session));
    history.undo(session);
    EXPECT_TRUE(history.isSaved(session));
    // One step before the saved position, the saved state being ahead on the redo side.
    history.undo(session);
    EXPECT_FALSE(history.isSaved(session));
    // The saved state lies on the redo side; a new step makes it unreachable.
    session.model.frame(1).x = 1;
    history.record(session, "Move sprite 1");
    // Back at the start, but the step that led to the saved state was dropped by the new one, so
    // no undo or redo can reach it.
    history.undo(session);
    EXPECT_FALSE(history.isSaved(session));
}

TEST(History, KeepsTheLastThousandStepsAndDropsOlderOnes)
{
    Session session = NewSession();
    History history(session);
    for (int i = 1; i <= 1100; ++i) {
        session.model.frame(0).x = i;
        history.record(session, "Move sprite 0");
    }
    // 1100 steps were recorded and 1000 are kept, so those for x = 1 to 100 are gone. Undoing the
    // oldest one left, which set x to 101, ends at 100.
    EXPECT_EQ(history.stepCount(), History::MaxSteps);
    while (history.undo(session)) {
    }
    EXPECT_EQ(session.model.frame(0).x, 100);
}

TEST(History, AThousandStoresOfTheLargestSessionStayWithinTheMemoryBound)
{
    Session session = LargestSession();
    History history(session);
    for (int i = 0; i < 1000; ++i) {
        // Every slot's bytes change, as a store from a changed picture changes them.
        for (int s = 0; s < BankSlots; ++s)
            session.model.slot(s).data[static_cast<size_t>(i % 63)] ^= 0xFF;
        for (int f = 0; f < 250; ++f)
            session.model.frame(f).x ^= 1;
        ASSERT_TRUE(history.record(session, "Store Object"));
    }
    // None of the thousand steps may have been given up for memory: the count and the byte limit
    // must hold together.
    EXPECT_EQ(history.stepCount(), 1000u);
    EXPECT_LE(history.bytes(), History::MaxBytes);
}

TEST(History, AStepIsDroppedRatherThanGoPastTheMemoryBound)
{
    Session session = NewSession();
    History history(session);
    // Each new picture is 4 MB: the oldest go once 64 MB are reached.
    for (int i = 0; i < 40; ++i) {
        // 1024 x 1024 pixels of 4 bytes are 4 MB. Forty of them would need 160 MB, well past the
        // bound, so some steps must go, though not all of them.
        session.picture = TestPicture(1024, 1024, static_cast<uint32_t>(i));
        history.record(session, "Load Bitmap..");
    }
    EXPECT_LE(history.bytes(), History::MaxBytes);
    EXPECT_LT(history.stepCount(), 40u);
    EXPECT_TRUE(history.canUndo());
}

}  // namespace
}  // namespace zorp

namespace zorp {
namespace {

TEST(History, ASelectionAloneIsNoStepButTravelsWithTheNextOne)
{
    Session session = NewSession();
    History history(session);
    session.model.state.selectedFrame = 4;
    session.model.multiSelected[2] = 1;
    // Neither changedSince() nor isSaved() counts the selection and the marks, so clicking around
    // does not make the work look unsaved.
    EXPECT_FALSE(history.changedSince(session));
    EXPECT_FALSE(history.record(session, "Select"));
    EXPECT_TRUE(history.isSaved(session));

    session.model.frame(4).x = 40;
    ASSERT_TRUE(history.record(session, "Move sprite 4"));
    // Copied with the selection in it, so the comparison after the redo covers the selection as
    // well as the moved frame.
    const Session moved = session;
    history.undo(session);
    // The state before the step is the one from before the selection, as that had not been
    // recorded separately: one undo takes back both.
    EXPECT_EQ(session.model.state.selectedFrame, -1);
    history.redo(session);
    EXPECT_TRUE(session == moved);
}

}  // namespace
}  // namespace zorp
