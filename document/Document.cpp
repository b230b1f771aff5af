/*
 * Owns the working session along with its undo history, its saved copy and its listeners. Edits
 * reach listeners through `notify`, which also collects the parts told so far. `commit` compares
 * the session with the last recorded state, tells what is left over and stores a step, while undo,
 * redo and open replace the session before they notify.
 */
#include "document/Document.h"

#include <algorithm>

namespace zorp {

// Fields are compared group by group, one group for each part. A session field that no test here
// reads sets no bit, so `commit`, `undo` and `redo` would not name it to listeners.
Changes ChangesBetween(const Session& before, const Session& after)
{
    const SpriteModel& a = before.model;
    const SpriteModel& b = after.model;
    Changes changed;
    if (a.frames != b.frames || a.frameDepth != b.frameDepth || a.layerOrder != b.layerOrder || a.layerRank != b.layerRank ||
        a.multiSelected != b.multiSelected || a.spriteEditState != b.spriteEditState)
        changed |= Change::Frames;
    if (a.state.selectedFrame != b.state.selectedFrame)
        changed |= Change::Selection;
    if (a.state.zoomEnabled != b.state.zoomEnabled || a.state.zoomAllColors != b.state.zoomAllColors)
        changed |= Change::ZoomOptions;
    if (a.bank != b.bank)
        changed |= Change::Bank;
    if (a.objects != b.objects || a.otherFrames != b.otherFrames || a.state.currentObject != b.state.currentObject ||
        a.state.objectCount != b.state.objectCount)
        changed |= Change::Objects;
    if (a.layers != b.layers)
        changed |= Change::Layers;
    if (a.palette != b.palette)
        changed |= Change::Palette;
    if (!(before.picture == after.picture) || before.pictureSettings != after.pictureSettings)
        changed |= Change::Picture;
    if (before.shared != after.shared || before.colourRows != after.colourRows ||
        a.state.lastC64Color != b.state.lastC64Color || a.state.lastPickedColor != b.state.lastPickedColor)
        changed |= Change::SharedColours;
    if (before.tables != after.tables)
        changed |= Change::Tables;
    if (before.tableFields != after.tableFields || before.plot != after.plot)
        changed |= Change::TableFields;
    if (before.animation != after.animation || !(before.animationBackground == after.animationBackground))
        changed |= Change::Animation;
    if (before.sequence != after.sequence)
        changed |= Change::Sequence;
    if (before.designer != after.designer || before.fontConverter != after.fontConverter ||
        before.matrixOffsets != after.matrixOffsets || before.editor != after.editor ||
        !(before.editorBackground == after.editorBackground) || before.browser != after.browser)
        changed |= Change::Settings;
    return changed;
}

Document::Document(const Session& start) : session_(start), history_(start), saved_(start) {}

void Document::notify(Changes what)
{
    if (what.empty())
        return;
    notifiedSinceStep_ |= what;
    // A listener added while the others hear this notification hears the next one.
    const size_t count = listeners_.size();
    for (size_t i = 0; i < count && i < listeners_.size(); ++i) {
        const Listener listener = listeners_[i].listener;  // a listener may remove itself
        listener(what);
    }
}

void Document::notifyRestored(Changes what)
{
    // A count rather than a flag, so a listener that starts another restore leaves `restoring()`
    // true until the outer one is done.
    ++restoring_;
    notify(what);
    --restoring_;
    notifiedSinceStep_ = Changes{};
}

int Document::listen(Listener listener)
{
    listeners_.push_back({nextId_, std::move(listener)});
    return nextId_++;
}

void Document::unlisten(int id)
{
    std::erase_if(listeners_, [id](const Entry& entry) { return entry.id == id; });
}

void Document::nameStep(const std::string& what)
{
    if (pendingName_.empty())
        pendingName_ = what;
}

bool Document::commit(const std::string& fallback, bool extend)
{
    // Read before the name is cleared. The clearing also happens when nothing changed, so an
    // unused name does not pass to the next step.
    const std::string name = pendingName_.empty() ? fallback : pendingName_;
    pendingName_.clear();
    if (!history_.changedSince(session_)) {
        notifiedSinceStep_ = Changes{};
        return false;
    }
    // What changed without an edit naming it is told now, when the step ends.
    const Changes untold = ChangesBetween(history_.recorded(), session_).except(notifiedSinceStep_);
    // `untold` is worked out before the history moves its recorded state up to the session, which
    // would leave no difference. If an edit told Frames and Palette was changed in place too, the
    // difference holds both and only Palette is left here.
    if (!untold.empty()) {
        unnamedParts_ |= untold;
        ++unnamedSteps_;
    }
    if (extend)
        history_.amendLast(session_);
    else
        history_.record(session_, name);
    settling_ = true;
    notify(untold | Change::Project);
    settling_ = false;
    notifiedSinceStep_ = Changes{};
    return true;
}

bool Document::undo()
{
    // Copied before the history overwrites the whole session. Work not yet committed is replaced
    // as well, and comparing with this copy lets listeners hear of that too.
    const Session before = session_;
    if (!history_.undo(session_))
        return false;
    notifyRestored(ChangesBetween(before, session_) | Change::Project);
    return true;
}

bool Document::redo()
{
    const Session before = session_;
    if (!history_.redo(session_))
        return false;
    notifyRestored(ChangesBetween(before, session_) | Change::Project);
    return true;
}

void Document::resetHistory()
{
    history_.reset(session_);
    pendingName_.clear();
    notifiedSinceStep_ = Changes{};
}

void Document::open(const Session& work, const std::string& path)
{
    // Session, saved copy, path and history are all set before the listeners run, since a callback
    // may read each of them.
    session_ = work;
    saved_ = work;
    path_ = path;
    resetHistory();
    notifyRestored(Changes::all());
}

void Document::saved(const std::string& path)
{
    saved_ = session_;
    path_ = path;
    // `saved_` answers `isModified()` and this marker answers the history's own `isSaved()`, so a
    // save moves both.
    history_.markSaved();
    notify(Change::Project);
    notifiedSinceStep_ = Changes{};
}

void Document::setSavedState(const Session& work)
{
    saved_ = work;
    notify(Change::Project);
    notifiedSinceStep_ = Changes{};
}

}  // namespace zorp
