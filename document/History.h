// Undo and redo of the session. Each step keeps only the parts of the session it changed: for the big tables
// (frames, objects, bank slots, value tables) only the changed entries, for everything else the changed fields.
// A step holds one value per changed entry, the one the recorded state does not have: undoing or redoing a step
// swaps those values with the recorded state, so a step costs the same memory either way round.
#pragma once
#include "document/Session.h"
#include <cstddef>
#include <deque>
#include <memory>
#include <string>

namespace zorp {

class History {
public:
    static constexpr size_t MaxSteps = 1000;
    static constexpr size_t MaxBytes = size_t{64} * 1024 * 1024;

    explicit History(const Session& start = Session{});
    ~History();
    History(const History&) = delete;
    History& operator=(const History&) = delete;

    // A new or opened project: no steps, and `start` is the saved state.
    void reset(const Session& start);

    // Records the change from the last recorded state to `now` as one step named `what` ("Move sprite 3").
    // Drops the steps that could be redone. Returns false, and records nothing, when nothing changed.
    bool record(const Session& now, const std::string& what);
    // Folds the change since the last step into that step (typing on in the same box), keeping its name.
    // Without a last step to extend, records a new one named "".
    bool amendLast(const Session& now);
    // Takes `now` as the recorded state without a step: what showing a restored state derives from it (the
    // last used C64 colour of the selected frame) is no step of the user's.
    void absorb(const Session& now);
    // Whether `now` differs from the last recorded state (work done since the last step). Which frame is selected
    // and which is in front are recorded with each step but are no change of the work by themselves.
    bool changedSince(const Session& now) const;

    bool canUndo() const { return position_ > 0; }
    bool canRedo() const { return position_ < steps_.size(); }
    // The names of the step an undo or a redo would take back or do again; empty when there is none.
    std::string undoName() const;
    std::string redoName() const;

    // Sets `session` to the state before the last done step (undo) or after the next undone one (redo).
    // Returns false, leaving `session` as it is, when there is no such step.
    bool undo(Session& session);
    bool redo(Session& session);

    // The state as of the last recorded, undone or redone step.
    const Session& recorded() const { return recorded_; }

    // The saved marker: the state a project file holds. Undoing or redoing back to it makes `isSaved` true again.
    void markSaved() { savedPosition_ = static_cast<long>(position_); }
    bool isSaved(const Session& now) const { return savedPosition_ == static_cast<long>(position_) && !changedSince(now); }

    size_t stepCount() const { return steps_.size(); }
    size_t position() const { return position_; }
    // Memory the steps hold (their stored values, with the heap memory of their strings, lists and pictures).
    size_t bytes() const { return bytes_; }

    struct Step;

private:
    void dropOldest();

    Session recorded_;
    std::deque<std::unique_ptr<Step>> steps_;
    size_t position_ = 0;  // steps_[0 .. position_) are done
    long savedPosition_ = 0;  // -1: the saved state is no longer reachable
    size_t bytes_ = 0;
};

// A name for a step that its page did not name, from what it changed ("Change sprites").
std::string DescribeChange(const Session& before, const Session& after);

}  // namespace zorp
