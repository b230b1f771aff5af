/*
 * Undoes and redoes by swapping values between one full session, `recorded_`, and a list of steps.
 * `record` compares the new session with `recorded_` part by part, moves the old values into a
 * step and brings `recorded_` up to date. Undo and redo swap a step's values back in and copy the
 * result out to the caller. A step fits only the state next to it, so steps are applied strictly
 * in order, with `position_` marking the border between done and undone.
 */
#include "document/History.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <type_traits>
#include <utility>
#include <vector>

namespace zorp {

namespace {

// Heap memory a stored value keeps alive beside its own size.
size_t HeapBytes(const std::string& text) { return text.capacity() > 15 ? text.capacity() : 0; }
// Four bytes for each pixel: 320 by 200 counts as 256000.
size_t HeapBytes(const Picture& picture) { return static_cast<size_t>(picture.width()) * static_cast<size_t>(picture.height()) * 4; }
size_t HeapBytes(const SpriteObject& object) { return HeapBytes(object.name); }
size_t HeapBytes(const ValueTable& table) { return HeapBytes(table.formula); }
template <class T>
size_t HeapBytes(const std::vector<T>& list)
{
    size_t bytes = list.capacity() * sizeof(T);
    if constexpr (std::is_same_v<T, std::string>)
        for (const std::string& text : list)
            bytes += HeapBytes(text);
    return bytes;
}
// The settings' texts are a few characters each: their own size is what counts.
template <class T>
size_t HeapBytes(const T&)
{
    return 0;
}

// Types other than `std::array` end here and are stored whole. For arrays the limit is 64 bytes:
// 16 `uint32_t` values take exactly 64 and are kept whole, 17 take 68 and are kept by entry.
template <class T>
struct IsEntryTable : std::false_type {};
// Tables whose entries change one at a time are kept entry by entry; small arrays (a palette, a colour row,
// the layer flags) as a whole.
template <class T, size_t N>
struct IsEntryTable<std::array<T, N>> : std::bool_constant<(sizeof(std::array<T, N>) > 64)> {};

}  // namespace

// One changed part of the session: the values the recorded state does not have.
struct Change {
    explicit Change(int part) : part(part) {}
    virtual ~Change() = default;
    // `field` must point to the very type the change was made from, as the cast inside cannot
    // check it. The part number is what ties the two together.
    virtual void swapWith(void* field) = 0;
    virtual size_t bytes() const = 0;
    int part;
};

namespace {

template <class T>
struct FieldChange final : Change {
    FieldChange(int part, const T& old) : Change(part), value(old) {}
    void swapWith(void* field) override
    {
        using std::swap;
        swap(value, *static_cast<T*>(field));
    }
    size_t bytes() const override { return sizeof(*this) + HeapBytes(value); }
    T value;
};

// `index` and `values` run in parallel: if entries 3 and 7 changed, `index` is {3, 7} and `values`
// holds their two old contents.
template <class T, size_t N>
struct EntriesChange final : Change {
    using Change::Change;
    void swapWith(void* field) override
    {
        using std::swap;
        auto& entries = *static_cast<std::array<T, N>*>(field);
        for (size_t i = 0; i < index.size(); ++i)
            swap(values[i], entries[index[i]]);
    }
    size_t bytes() const override
    {
        size_t total = sizeof(*this) + index.capacity() * sizeof(uint16_t) + values.capacity() * sizeof(T);
        for (const T& value : values)
            total += HeapBytes(value);
        return total;
    }
    // Sixteen bits reach position 65535, so a table kept this way can have at most 65536 entries.
    std::vector<uint16_t> index;
    std::vector<T> values;
};

// Every field of the session, each with a number of its own, in pairs from two sessions (or one twice).
// A field missing here is still undone exactly (the whole session is then kept for that step), only at more cost.
template <class A, class B, class F>
void ForEachPart(A& a, B& b, F&& f)
{
    // Numbers follow the order of the lines below. `TakeChanges` stores a number in each change
    // and `SwapChange` walks the same list to find the field again, so both must go through this
    // function.
    int part = 0;
    const auto each = [&](auto& x, auto& y) { f(part++, x, y); };
#define ZORP_PART(path) each(a.path, b.path)
    ZORP_PART(model.palette);
    ZORP_PART(model.objects);
    ZORP_PART(model.frames);
    ZORP_PART(model.otherFrames);
    ZORP_PART(model.bank.bankSlots);
    ZORP_PART(model.bank.slotUsed);
    ZORP_PART(model.bank.freeSlots);
    ZORP_PART(model.frameDepth);
    ZORP_PART(model.layerOrder);
    ZORP_PART(model.layerRank);
    ZORP_PART(model.multiSelected);
    ZORP_PART(model.spriteEditState);
    ZORP_PART(model.state);
    ZORP_PART(model.layers);
    ZORP_PART(picture);
    ZORP_PART(shared);
    ZORP_PART(colourRows);
    ZORP_PART(matrixOffsets);
    ZORP_PART(designer);
    ZORP_PART(fontConverter);
    ZORP_PART(tables);
    ZORP_PART(tableFields);
    ZORP_PART(plot);
    ZORP_PART(animation);
    ZORP_PART(editor);
    ZORP_PART(editorBackground);
    ZORP_PART(animationBackground);
    ZORP_PART(browser);
    ZORP_PART(sequence);
    ZORP_PART(pictureSettings);
#undef ZORP_PART
}

// The whole recorded state, for a step that changed a field ForEachPart does not list.
struct WholeChange final : Change {
    explicit WholeChange(Session old) : Change(-1), value(std::move(old)) {}
    void swapWith(void* field) override { std::swap(value, *static_cast<Session*>(field)); }
    size_t bytes() const override
    {
        return sizeof(*this) + HeapBytes(value.picture) + HeapBytes(value.editorBackground) + HeapBytes(value.animationBackground);
    }
    Session value;
};

// Makes `recorded` equal to `now` in every listed part, keeping the replaced values as changes.
void TakeChanges(Session& recorded, const Session& now, std::vector<std::unique_ptr<Change>>& changes)
{
    ForEachPart(recorded, now, [&](int part, auto& old, const auto& current) {
        using T = std::remove_cvref_t<decltype(old)>;
        if (old == current)
            return;
        if constexpr (IsEntryTable<T>::value) {
            using Entry = typename T::value_type;
            auto change = std::make_unique<EntriesChange<Entry, std::tuple_size_v<T>>>(part);
            for (size_t i = 0; i < old.size(); ++i) {
                if (old[i] == current[i])
                    continue;
                change->index.push_back(static_cast<uint16_t>(i));
                change->values.push_back(old[i]);
                old[i] = current[i];
            }
            change->index.shrink_to_fit();
            change->values.shrink_to_fit();
            changes.push_back(std::move(change));
        } else {
            changes.push_back(std::make_unique<FieldChange<T>>(part, old));
            old = current;
        }
    });
}

void SwapChange(Change& change, Session& recorded)
{
    // A negative part marks a `WholeChange`, which swaps the entire session instead of one field.
    if (change.part < 0) {
        change.swapWith(&recorded);
        return;
    }
    ForEachPart(recorded, recorded, [&](int part, auto& field, auto&) {
        if (part == change.part)
            change.swapWith(&field);
    });
}

}  // namespace

struct History::Step {
    std::string name;
    std::vector<std::unique_ptr<Change>> changes;
    size_t bytes = 0;

    // Swapping twice gives back the starting state, which is why one function serves undo, redo,
    // amending and the fallback in `record`. The changes touch separate parts, so their order
    // within a step does not matter.
    void swapWith(Session& recorded)
    {
        for (auto& change : changes)
            SwapChange(*change, recorded);
    }
};

History::History(const Session& start) : recorded_(start) {}
History::~History() = default;

void History::reset(const Session& start)
{
    recorded_ = start;
    steps_.clear();
    position_ = 0;
    savedPosition_ = 0;
    bytes_ = 0;
}

bool History::changedSince(const Session& now) const { return !SameWork(recorded_, now); }

bool History::record(const Session& now, const std::string& what)
{
    if (!changedSince(now))
        return false;
    while (steps_.size() > position_) {
        bytes_ -= steps_.back()->bytes;
        steps_.pop_back();
    }
    // Saved at position 5 and undone to 3, a new step discards steps 4 and 5, and the saved state
    // can no longer be reached.
    if (savedPosition_ > static_cast<long>(position_))
        savedPosition_ = -1;

    auto step = std::make_unique<Step>();
    step->name = what;
    TakeChanges(recorded_, now, step->changes);
    if (!(recorded_ == now)) {
        // A field the list above does not know changed too: keep the whole state before the step.
        Session old = recorded_;
        // `recorded_` now has the new listed fields but still the old unlisted ones. Swapping the
        // listed values back into the copy rebuilds the complete earlier state.
        step->swapWith(old);
        step->changes.clear();
        step->changes.push_back(std::make_unique<WholeChange>(std::move(old)));
        recorded_ = now;
    }
    for (const auto& change : step->changes)
        step->bytes += change->bytes();
    // Fixed from here on, even though later swaps change what the step holds, so that removing it
    // subtracts exactly what was added to `bytes_`.
    step->bytes += sizeof(Step) + step->name.capacity();
    bytes_ += step->bytes;
    steps_.push_back(std::move(step));
    ++position_;
    // The newest step stays even if it alone exceeds `MaxBytes`, so the latest change can be
    // undone.
    while (steps_.size() > 1 && (steps_.size() > MaxSteps || bytes_ > MaxBytes))
        dropOldest();
    return true;
}

bool History::amendLast(const Session& now)
{
    // With undone steps waiting, `steps_.back()` is not the last one done, so it cannot be
    // extended.
    if (!canUndo() || canRedo())
        return record(now, std::string());
    std::unique_ptr<Step> last = std::move(steps_.back());
    steps_.pop_back();
    --position_;
    bytes_ -= last->bytes;
    // Takes the recorded state back to before the last step, so that `record` stores old and new
    // changes as one. If the step had been saved at position 5, `position_` is now 4 and `record`
    // marks the saved state as unreachable. If the changes cancel out, `record` adds nothing and
    // the step is gone.
    last->swapWith(recorded_);
    record(now, last->name);
    return true;
}

void History::absorb(const Session& now)
{
    // The steps are left alone. An absorbed value in a part that no step covers therefore survives
    // undo and redo.
    if (!(recorded_ == now))
        recorded_ = now;
}

void History::dropOldest()
{
    bytes_ -= steps_.front()->bytes;
    steps_.pop_front();
    --position_;
    // A marker at 0, the state before the dropped step, becomes -1, which is just the value for
    // unreachable.
    if (savedPosition_ >= 0)
        --savedPosition_;
}

std::string History::undoName() const { return canUndo() ? steps_[position_ - 1]->name : std::string(); }
std::string History::redoName() const { return canRedo() ? steps_[position_]->name : std::string(); }

bool History::undo(Session& session)
{
    if (!canUndo())
        return false;
    // The last done step sits just below `position_`, the next one to redo at `position_` itself.
    steps_[position_ - 1]->swapWith(recorded_);
    --position_;
    session = recorded_;
    return true;
}

bool History::redo(Session& session)
{
    if (!canRedo())
        return false;
    steps_[position_]->swapWith(recorded_);
    ++position_;
    session = recorded_;
    return true;
}

std::string DescribeChange(const Session& before, const Session& after)
{
    // The first difference found gives the name, so a step that changed both the picture and the
    // layers is called "Change picture". The last return also covers fields not tested here.
    const SpriteModel& a = before.model;
    const SpriteModel& b = after.model;
    if (!(before.picture == after.picture))
        return "Change picture";
    if (!(before.editorBackground == after.editorBackground) || !(before.animationBackground == after.animationBackground))
        return "Change background picture";
    if (a.bank != b.bank)
        return "Change stored sprites";
    if (a.frames != b.frames || a.otherFrames != b.otherFrames || a.objects != b.objects || a.frameDepth != b.frameDepth)
        return "Change sprites";
    if (a.layers != b.layers)
        return "Change layers";
    if (before.tables != after.tables)
        return "Change tables";
    if (before.sequence != after.sequence)
        return "Change animation";
    return "Change settings";
}

}  // namespace zorp
