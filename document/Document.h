// The user's work and the one way to change it: the document owns the session and its undo history. Every edit
// names the parts of the work it changes and the document tells its listeners exactly those parts, so each page
// refreshes only what changed. It also holds the project's path, the work as last saved and the undo step names.
#pragma once
#include "document/History.h"
#include "document/Session.h"
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace zorp {

// A part of the work that an edit changes and a notification names.
enum class Change : uint32_t {
    Frames = 1u << 0,         // the current object's frames, their depths and draw order, the multi-selection
    Selection = 1u << 1,      // the selected frame
    Bank = 1u << 2,           // the stored sprites and the free slots
    Objects = 1u << 3,        // the object table, the other objects' frames, which object is current
    Layers = 1u << 4,         // the layers' visible flags and the current layer
    Palette = 1u << 5,        // the C64 colours table
    Picture = 1u << 6,        // the designer's picture, its reduction and its background colour
    SharedColours = 1u << 7,  // $D025/$D026, the colour rows, the last used C64 colour and the last picked colour
    Tables = 1u << 8,         // the value tables
    TableFields = 1u << 9,    // the Table generator's boxes and the formula plot
    Animation = 1u << 10,     // the sample animation's settings and background
    Sequence = 1u << 11,      // the Animation page's steps and playback settings
    Settings = 1u << 12,      // the designer's, font converter's, Objects Editor's and Browser's options
    ZoomOptions = 1u << 13,   // the designer's zoom preview: shown or not, all colours or the selected ones
    Project = 1u << 14,       // the project's path or its saved state (the title follows it)
};

// A set of changed parts.
class Changes {
public:
    constexpr Changes() = default;
    constexpr Changes(Change part) : bits_(static_cast<uint32_t>(part)) {}
    static constexpr Changes all() { return Changes((static_cast<uint32_t>(Change::Project) << 1) - 1); }

    constexpr bool has(Change part) const { return (bits_ & static_cast<uint32_t>(part)) != 0; }
    constexpr bool hasAny(Changes parts) const { return (bits_ & parts.bits_) != 0; }
    constexpr bool empty() const { return bits_ == 0; }
    constexpr Changes operator|(Changes other) const { return Changes(bits_ | other.bits_); }
    constexpr Changes except(Changes other) const { return Changes(bits_ & ~other.bits_); }
    constexpr Changes& operator|=(Changes other) { bits_ |= other.bits_; return *this; }
    constexpr bool operator==(const Changes&) const = default;

private:
    explicit constexpr Changes(uint32_t bits) : bits_(bits) {}
    uint32_t bits_ = 0;
};
constexpr Changes operator|(Change a, Change b) { return Changes(a) | Changes(b); }

// The parts in which two sessions differ.
Changes ChangesBetween(const Session& before, const Session& after);

class Document {
public:
    using Listener = std::function<void(Changes)>;

    explicit Document(const Session& start = Session{});
    Document(const Document&) = delete;
    Document& operator=(const Document&) = delete;

    const Session& session() const { return session_; }

    // The one way to change the work: `change` edits the session, then every listener hears `what`.
    template <class Edit>
    void edit(Changes what, Edit&& change)
    {
        change(session_);
        notify(what);
    }
    // The live session, for the code that changes it and then names the change with `notify`.
    Session& work() { return session_; }
    // Tells every listener that `what` changed (nothing for an empty set).
    void notify(Changes what);
    // True while the listeners hear parts that came back from the project file or the history (an open, an undo,
    // a redo) rather than from an edit.
    bool restoring() const { return restoring_ > 0; }
    // True while the listeners hear, at the end of a step, the parts that were changed in place without a
    // notification of their own (the handler that changed them has shown them already).
    bool settling() const { return settling_; }
    // The parts that steps ended with although no edit had named them, and how many such steps there were: the
    // program's own handlers name every change, so the tests hold these at nothing.
    Changes unnamedParts() const { return unnamedParts_; }
    int unnamedSteps() const { return unnamedSteps_; }

    // A listener hears every notification until it is removed by its id.
    int listen(Listener listener);
    void unlisten(int id);

    // The steps. `nameStep` names the step in progress; the first name given since the last step wins.
    void nameStep(const std::string& what);
    const std::string& pendingName() const { return pendingName_; }
    // Ends the step in progress: records what changed since the last step, named by `nameStep` or else by
    // `fallback`. `extend` folds it into the last step instead (typing on in the same box). False when nothing
    // changed.
    bool commit(const std::string& fallback, bool extend = false);
    // Whether the work differs from the last recorded step.
    bool changedSinceStep() const { return history_.changedSince(session_); }
    // Takes back the last step, or does the next undone one again; listeners hear what it changed.
    bool undo();
    bool redo();
    bool canUndo() const { return history_.canUndo(); }
    bool canRedo() const { return history_.canRedo(); }
    std::string undoName() const { return history_.undoName(); }
    std::string redoName() const { return history_.redoName(); }
    // Takes the session as it is now as the recorded state, without a step and without a notification.
    void absorb() { history_.absorb(session_); }
    // Starts the history afresh from the session as it is (no step to undo).
    void resetHistory();
    History& history() { return history_; }
    const History& history() const { return history_; }

    // The project. A new or opened work replaces the session, starts the history afresh and counts as saved;
    // listeners hear every part.
    void open(const Session& work, const std::string& path);
    // The work was saved to `path`: it is the saved state now.
    void saved(const std::string& path);
    // The saved state is `work` (restored work counts as unsaved against the start).
    void setSavedState(const Session& work);
    const std::string& path() const { return path_; }
    const Session& savedState() const { return saved_; }
    // The work differs from what was last newly started, opened or saved (the selection does not count).
    bool isModified() const { return !SameWork(session_, saved_); }

private:
    Session session_;
    History history_;
    Session saved_;
    std::string path_;
    std::string pendingName_;
    Changes notifiedSinceStep_;  // what the edits since the last step have told the listeners already
    struct Entry {
        int id;
        Listener listener;
    };
    std::vector<Entry> listeners_;
    int nextId_ = 1;
    int restoring_ = 0;
    bool settling_ = false;
    Changes unnamedParts_;
    int unnamedSteps_ = 0;
    void notifyRestored(Changes what);
};

}  // namespace zorp
