#include "browser/Summary.h"

namespace zorp {

namespace {

int dataRecordOf(const SpriteModel& model, int s)
{
    return model.slot(s).dataIndex & 0xFF;
}

}  // namespace

bool NamesEmptyRecord(const SpriteModel& model, int s)
{
    return model.slot(dataRecordOf(model, s)).emptyFlag == 1;
}

std::vector<std::string> SummaryLines(const SpriteModel& model)
{
    const SpriteObject& object = model.current();
    std::vector<std::string> lines;
    lines.push_back("Object's number: " + std::to_string(model.state.currentObject));
    lines.push_back("Object's position (X,Y): (" + std::to_string(object.left) + ", " + std::to_string(object.top) + ")");
    lines.push_back("----");
    lines.push_back("Sprites:");
    lines.push_back("Map -> DataBank | (X, Y) | mode ");
    int empty = 0;
    for (int i = 0; i < object.slotCount; ++i) {
        const int s = object.slotList[static_cast<size_t>(i)];
        const BankSlot& slot = model.slot(s);
        lines.push_back(std::to_string(s) + " -> " + std::to_string(slot.dataIndex) + " | (" + std::to_string(slot.x) + ", " +
                        std::to_string(slot.y) + ") | " + (slot.mode != 0 ? "Multi" : "HiRes"));
        if (NamesEmptyRecord(model, s))
            ++empty;
    }
    lines.push_back("----");
    lines.push_back("Total sprites on map: " + std::to_string(object.slotCount));
    lines.push_back("Number of empty: " + std::to_string(empty));
    lines.push_back("Number of NOT empty: " + std::to_string(object.slotCount - empty));
    return lines;
}

void Optimize(SpriteModel& model)
{
    const SpriteObject& object = model.current();
    int first = -1;
    for (int i = 0; i < object.slotCount; ++i) {
        const int s = object.slotList[static_cast<size_t>(i)];
        if (!NamesEmptyRecord(model, s))
            continue;
        if (first < 0)
            first = dataRecordOf(model, s);
        model.slot(s).dataIndex = first;
    }
}

}  // namespace zorp
