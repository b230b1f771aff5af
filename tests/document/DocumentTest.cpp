// The document: each kind of edit tells its listeners exactly the part it changed, an undo or a redo tells what the
// step changed, and the end of a step tells only what no edit named.
#include "document/Document.h"

#include <gtest/gtest.h>
#include <functional>
#include <utility>
#include <string>
#include <vector>

namespace zorp {
namespace {

// One kind of edit for the table test. `what` is used twice: it is the part named to edit() and
// the exact set the listener must then hear, so a row that names too much or too little fails at
// the end of its step.
struct EditRow {
    std::string name;
    Changes what;
    std::function<void(Session&)> change;
    bool isStep = true;  // a selection alone is recorded with the next step, but is no step of its own
};

std::vector<EditRow> EditRows()
{
    // The rows with `false` touch only the selection, the multi-selection mark included although
    // it is told as Change::Frames. What decides whether a step is recorded is therefore the data
    // that changed, not the flag it was named with.
    return {
        {"frame moved", Change::Frames, [](Session& s) { s.model.frames[0].x += 3; }},
        {"multi-selection mark", Change::Frames, [](Session& s) { s.model.multiSelected[4] = 1; }, false},
        {"sprite locked", Change::Frames, [](Session& s) { s.model.spriteEditState[4] = SpriteEditState::Locked; }},
        {"frame selected", Change::Selection, [](Session& s) { s.model.state.selectedFrame = 2; }, false},
        {"zoom preview hidden", Change::ZoomOptions, [](Session& s) { s.model.state.zoomEnabled = 0; }},
        {"zoom in all colours", Change::ZoomOptions, [](Session& s) { s.model.state.zoomAllColors = 1; }},
        {"last used colour", Change::SharedColours, [](Session& s) { s.model.state.lastC64Color = 7; }},
        {"slot stored", Change::Bank, [](Session& s) { s.model.bank.bankSlots[9].data[0] = 0xAA; }},
        {"object renamed", Change::Objects, [](Session& s) { s.model.objects[0].name = "hero"; }},
        {"object switched", Change::Objects, [](Session& s) { s.model.state.currentObject = 1; }},
        {"layer hidden", Change::Layers, [](Session& s) { s.model.layers.visible[0] = !s.model.layers.visible[0]; }},
        {"C64 colours table", Change::Palette, [](Session& s) { s.model.palette[3] ^= 0x10; }},
        {"picture loaded", Change::Picture, [](Session& s) { s.picture = Picture(2, 1, {1, 2}); }},
        {"picture background picked", Change::Picture, [](Session& s) { s.pictureSettings.background.chosen = true; }},
        {"$D025 typed", Change::SharedColours, [](Session& s) { s.shared.D025col = "5"; }},
        {"colour row", Change::SharedColours, [](Session& s) { s.colourRows.lastUsedColors[0] = 0x123456; }},
        {"table values", Change::Tables, [](Session& s) { s.tables[2].values[0] = 9; }},
        {"table box typed", Change::TableFields, [](Session& s) { s.tableFields.fg_omin = "3"; }},
        {"formula plotted", Change::TableFields, [](Session& s) { s.plot.drawn = true; }},
        {"sample animation", Change::Animation, [](Session& s) { s.animation.fg_sprcnt = 3; }},
        {"animation background", Change::Animation, [](Session& s) { s.animationBackground = Picture(1, 1, {5}); }},
        {"animation step", Change::Sequence, [](Session& s) { s.sequence.steps.push_back({}); }},
        {"designer option", Change::Settings, [](Session& s) { s.designer.cb_LockMove = !s.designer.cb_LockMove; }},
        {"editor background", Change::Settings, [](Session& s) { s.editorBackground = Picture(1, 1, {5}); }},
        {"browser option", Change::Settings, [](Session& s) { s.browser.ob_cbnum = !s.browser.ob_cbnum; }},
        {"frame and bank", Change::Frames | Change::Bank,
         [](Session& s) {
             // Two parts changed by one edit must arrive as one notification with both flags, not
             // as one for each part.
             s.model.frames[1].y = 40;
             s.model.bank.freeSlots = 3;
         }},
    };
}

TEST(Document, EachEditTellsExactlyItsPartAndItsUndoTellsTheSame)
{
    for (const EditRow& row : EditRows()) {
        SCOPED_TRACE(row.name);
        // A new document for each row, so the counts of notifications below start at zero and no
        // earlier row leaves steps to undo.
        Document document(NewSession());
        std::vector<Changes> heard;
        document.listen([&](Changes what) { heard.push_back(what); });

        // edit() tells the listeners at once, before any step is recorded: one entry has been
        // heard when it returns.
        document.edit(row.what, row.change);
        ASSERT_EQ(heard.size(), 1u);
        EXPECT_EQ(heard[0], row.what);

        if (!row.isStep) {
            // A change of the selection alone makes commit() return false and stay silent, so the
            // count remains at the one notification of the edit.
            EXPECT_FALSE(document.commit("Edit"));
            EXPECT_EQ(heard.size(), 1u);
            continue;
        }
        // The edit named its part: the end of the step adds only that the work is now unsaved.
        EXPECT_TRUE(document.commit("Edit"));
        // The sizes are asserted, not just expected, because the next line indexes the entry that
        // has to be there.
        ASSERT_EQ(heard.size(), 2u);
        EXPECT_EQ(heard[1], Changes(Change::Project));

        ASSERT_TRUE(document.undo());
        ASSERT_EQ(heard.size(), 3u);
        // Undo and redo have no edit to name their part, so they work out the set from the step
        // itself. Project comes with it since the saved state is left or reached again.
        EXPECT_EQ(heard[2], row.what | Change::Project);
        ASSERT_TRUE(document.redo());
        ASSERT_EQ(heard.size(), 4u);
        EXPECT_EQ(heard[3], row.what | Change::Project);
    }
}

TEST(Document, StepEndTellsWhatNoEditNamed)
{
    Document document(NewSession());
    std::vector<Changes> heard;
    std::vector<std::pair<bool, bool>> how;  // restoring, settling
    // The two flags are read inside the callback because they differ from one notification to the
    // next: neither is set for an edit, settling for the end of a step, restoring for an undo.
    document.listen([&](Changes what) {
        heard.push_back(what);
        how.emplace_back(document.restoring(), document.settling());
    });
    document.edit(Change::Frames, [](Session& s) { s.model.frames[0].x = 77; });
    // work() hands out the session itself, so this write tells nobody. commit() finds it by
    // comparing: the second notification holds Tables but not Frames, which the edit above had
    // already told.
    document.work().tables[0].values[1] = 5;  // changed in place, not named
    document.commit("Edit");
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_EQ(heard[1], Change::Tables | Change::Project);
    // The document keeps a record of parts that changed without being named and counts the steps
    // in which that happened, here one step with Tables.
    EXPECT_EQ(document.unnamedParts(), Change::Tables);
    EXPECT_EQ(document.unnamedSteps(), 1);
    document.undo();
    ASSERT_EQ(how.size(), 3u);
    EXPECT_EQ(how[0], std::make_pair(false, false));  // an edit
    EXPECT_EQ(how[1], std::make_pair(false, true));   // the step's end
    EXPECT_EQ(how[2], std::make_pair(true, false));   // an undo
    // The fourth notification after edit, commit and undo; the commit below must leave the count
    // at 4.
    document.redo();

    // Nothing changed: no step and no notification.
    EXPECT_FALSE(document.commit("Edit"));
    EXPECT_EQ(heard.size(), 4u);
}

TEST(Document, StepsKeepTheirNamesAndTheFirstNameWins)
{
    Document document(NewSession());
    // A name given before the commit wins over the one commit() passes, and the second nameStep()
    // does not replace the first. The name is used up by the step: the next commit falls back to
    // its own "Change sprites".
    document.nameStep("Move sprite 3");
    document.nameStep("Bring sprite 3 to front");
    document.edit(Change::Frames, [](Session& s) { s.model.frames[3].x = 10; });
    document.commit("Change sprites");
    EXPECT_EQ(document.undoName(), "Move sprite 3");
    document.edit(Change::Frames, [](Session& s) { s.model.frames[3].x = 11; });
    document.commit("Change sprites");
    EXPECT_EQ(document.undoName(), "Change sprites");
    // Typing on in the same box extends its step.
    document.edit(Change::Frames, [](Session& s) { s.model.frames[3].x = 12; });
    // With `true` the change joins the step before it. The x values went 10, 11, 12, yet there are
    // two steps, and one undo leads from 12 straight back to 10.
    document.commit("Change sprites", true);
    EXPECT_EQ(document.history().stepCount(), 2u);
    document.undo();
    EXPECT_EQ(document.session().model.frames[3].x, 10);
    EXPECT_EQ(document.redoName(), "Change sprites");
}

TEST(Document, OpenAndSaveSetThePathAndTheSavedState)
{
    Document document(NewSession());
    std::vector<Changes> heard;
    document.listen([&](Changes what) { heard.push_back(what); });
    Session opened = NewSession();
    opened.model.objects[0].name = "opened";
    // Opening replaces everything in one go: a single notification with all parts, a clean state
    // and no steps leading back into the former session.
    document.open(opened, "/work/a.zorp");
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0], Changes::all());
    EXPECT_EQ(document.path(), "/work/a.zorp");
    EXPECT_FALSE(document.isModified());
    EXPECT_FALSE(document.canUndo());

    document.edit(Change::Objects, [](Session& s) { s.model.objects[0].name = "renamed"; });
    document.commit("Rename");
    EXPECT_TRUE(document.isModified());
    // Selecting a frame is no change of the work.
    document.undo();
    // Made while a redo step is waiting. The selection must neither mark the work as modified nor
    // drop that step, as the redo below still needs it.
    document.edit(Change::Selection, [](Session& s) { s.model.state.selectedFrame = 1; });
    EXPECT_FALSE(document.isModified());
    document.redo();

    // Saving changes no data but moves the saved marker to the current step, hence only Project is
    // told.
    document.saved("/work/b.zorp");
    EXPECT_EQ(heard.back(), Changes(Change::Project));
    EXPECT_EQ(document.path(), "/work/b.zorp");
    EXPECT_FALSE(document.isModified());
    document.undo();
    // The file now holds the renamed object, so going back before the rename differs from it, and
    // the redo makes them equal again.
    EXPECT_TRUE(document.isModified());
    document.redo();
    EXPECT_FALSE(document.isModified());
}

TEST(Document, RemovedListenerHearsNothing)
{
    Document document(NewSession());
    int first = 0, second = 0;
    const int id = document.listen([&](Changes) { ++first; });
    document.listen([&](Changes) { ++second; });
    // Listeners are removed by the id that listen() returned; the second one keeps its own
    // registration and is still called.
    document.unlisten(id);
    document.notify(Change::Frames);
    document.notify(Changes{});  // an empty set is no notification
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
}

}  // namespace
}  // namespace zorp
